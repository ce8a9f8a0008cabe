// The designer's actions on the real, shown window, decoded from a stream of
// bytes: Enter in a numeric field with a hostile or plain text, a pick from a
// layer-type or material menu, a text typed into a choice, a click on a class
// button or on "Peruuta muutokset", a resize followed by a redraw, a text
// typed without Enter and committed by Tab or by a click in another field,
// Ctrl+Z and Ctrl+Y.  After every action that made a step, undo must give
// back the window before it exactly and redo the window after it.  One
// decoder serves the seeded property test and the fuzzer alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "edit_session.h"
#include "invariants.h"

class Fl_Widget;
class PlWindow;

// Where the decoder takes its bytes from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual bool exhausted() const = 0;
    // The next byte; 0 once exhausted.
    virtual std::uint8_t next() = 0;
};

// The bytes of one buffer, as the fuzzer hands them over.
class BufferBytes : public ByteSource {
public:
    BufferBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool exhausted() const override { return pos_ >= size_; }
    std::uint8_t next() override { return pos_ < size_ ? data_[pos_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// An endless stream from a fixed-seed generator.
class RandomBytes : public ByteSource {
public:
    explicit RandomBytes(std::uint32_t seed) : gen_(seed) {}
    bool exhausted() const override { return false; }
    std::uint8_t next() override { return static_cast<std::uint8_t>(gen_() & 0xFF); }

private:
    std::mt19937 gen_;
};

// The texts the designer types besides plain numbers: empty, blanks, words,
// decimal commas, exponents, signed zero, the spellings of not-a-number and
// infinity, numbers beyond single precision, hexadecimal floats, 300 digits
// and a 200-character line of garbage.
const std::vector<std::string>& hostileTexts();

// A click of the left mouse button in the middle of `target`, sent to the
// window as the display would send it: the window's groups decide who gets
// it, so a click on an inactive widget does nothing.
void clickThroughWindow(PlWindow* win, Fl_Widget* target);

// Resizes the window and lets the toolkit repaint it, drawing included.
void resizeAndDraw(PlWindow* win, int w, int h);

class ActionDriver {
public:
    // The window must be built, shown and filled.
    explicit ActionDriver(PlWindow* win);

    // Back to the start-up design: nothing pending, start-up size, classes
    // A and 1 filled as at start.
    void restart();

    // Decodes one action from `bytes`, performs it and lets the toolkit
    // repaint; returns what was done, in words.
    std::string step(ByteSource& bytes);

    // The last action refilled the table: a cancel or a newly chosen class.
    bool refilled() const { return refilled_; }
    // What the designer typed into each choice since the last fill.
    const TypedTexts& typed() const { return typed_; }
    // Actions performed since construction.
    long actions() const { return actions_; }
    // What undo and redo of the last action's step failed to restore; "".
    const std::string& undoBroken() const { return undoBroken_; }

private:
    std::string enterText(ByteSource& bytes);
    std::string enterUnchanged(ByteSource& bytes);
    std::string pickMenu(ByteSource& bytes);
    std::string typeIntoChoice(ByteSource& bytes);
    std::string clickClass(ByteSource& bytes);
    std::string clickCancel();
    std::string resize(ByteSource& bytes);
    std::string typeAndLeave(ByteSource& bytes, bool byTab);
    std::string undoOrRedo(bool undo);
    // A command of the section bar: a new section or a division, a switch, a delete
    // answered "Poista", the section's name and start, the road's title
    // block, or a unit price or VAT rate typed into the summary.
    std::string sectionCommand(ByteSource& bytes);
    // After a section was shown: the texts its choices show that the
    // designer once typed into them count as typed.
    void retypedAfterSwitch();
    // Undoes and redoes the step the last action made, comparing with the
    // states before and after it.
    void checkUndoRedo(const RoadView& before);

    PlWindow* win_;
    bool refilled_ = false;
    TypedTexts typed_;
    // What had been typed into the choices at each state undo or redo can
    // bring back.
    std::vector<TypedTexts> undoTyped_, redoTyped_;
    std::string undoBroken_;
    long actions_ = 0;
    // Every text typed into each choice since the start.
    std::map<const Fl_Widget*, std::set<std::string>> everTyped_;
};

// Every invariant after the driver's last action, the fresh-fill comparison
// included when that action refilled the table; "" when all hold.
std::string checkAfter(const ActionDriver& driver, PlWindow* win);
