// A laid-out picture as a flat list of ops for the tests: each op's numbers
// in one array, a polyline's or polygon's vertices beside it, its text or
// dash list as a string.
#pragma once

#include <string>
#include <vector>

#include "picture.h"

struct FlatOp {
    OpKind kind;
    // Colour: the tint; FillRect and Line: their four numbers; FillPolygon:
    // the first three vertices as x, y pairs; Font: bold, size; Text: the
    // anchor's x and y, the alignment; Style: the kind, the width.
    double arg[6] = {};
    int vertexCount = 0;  // Polyline and FillPolygon
    std::vector<double> vx, vy;
    std::string text;     // Text
    std::string dashes;   // Style
    DimensionLine anchor;  // Text
    PictureColour colour;  // Colour
};

inline std::vector<FlatOp> opsOf(const Picture& p)
{
    std::vector<FlatOp> out;
    for (const PictureOp& op : p.ops) {
        FlatOp f;
        f.kind = op.kind;
        switch (op.kind) {
        case OpKind::Colour:
            f.arg[0] = static_cast<int>(op.colour.tint);
            f.colour = op.colour;
            break;
        case OpKind::Style:
            f.arg[0] = static_cast<int>(op.style.kind);
            f.arg[1] = op.style.width;
            f.dashes = op.style.dashes;
            break;
        case OpKind::Font:
            f.arg[0] = op.bold;
            f.arg[1] = op.size;
            break;
        case OpKind::FillRect:
        case OpKind::Line:
            for (int i = 0; i < 4; ++i)
                f.arg[i] = op.v[i];
            break;
        case OpKind::Polyline:
        case OpKind::FillPolygon:
            f.vertexCount = static_cast<int>(op.count);
            for (std::size_t i = 0; i < op.count; ++i) {
                f.vx.push_back(p.pointsOf(op)[i].x);
                f.vy.push_back(p.pointsOf(op)[i].y);
                if (op.kind == OpKind::FillPolygon && i < 3) {
                    f.arg[2 * i] = f.vx.back();
                    f.arg[2 * i + 1] = f.vy.back();
                }
            }
            break;
        case OpKind::Text:
            f.arg[0] = op.v[0];
            f.arg[1] = op.v[1];
            f.arg[2] = static_cast<int>(op.align);
            f.text = std::string(p.textOf(op));
            f.anchor = op.dimension;
            break;
        }
        out.push_back(std::move(f));
    }
    return out;
}
