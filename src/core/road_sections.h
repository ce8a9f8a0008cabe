// The arithmetic of a road's sections.  The sections divide the road: each
// begins where the one before it ends, so the road runs from its first
// start to its last end, and only those two change its extent.  Dividing a
// section, deleting one (its stretch goes to a neighbour), moving a
// boundary and appending a section at the road's end keep that.  Plain
// functions over the road record; the window's commands call them.
#pragma once

#include <string>

#include "road.h"

// Chainages closer than this are the same point (m).
constexpr double kSameChainage = 0.001;

// Sets a section's length (its design's "Tieosuuden pituus": single
// precision, to the centimetre its field shows) and works out its
// quantities over it.  Boundaries the commands below place are chainages
// to the centimetre.
void setSectionLength(RoadSection& s, float metres);
// Gives a design back the length field it had (a refill of its class
// tables must not move the section's end) and its quantities over it.
void keepSectionLength(Design& d, const NumberField& length);

// Section i's length has been set in its design; before, it ended at
// oldEnd.  The boundary at its end moves: the section after it begins at
// the new end and keeps its own end, so the road keeps its extent.  A
// section the boundary passes over is left with no length at the boundary
// (and the next one takes the rest); only when it passes the road's end
// does the road end there.  A section behind a gap stays where it is
// unless the boundary reaches it.
//
// This is the one place where the sections after a section follow it.
void followSectionEnd(Road& road, int i, double oldEnd);

// Where section i may start: above the start of the section before it
// (without bound for the first) and below its own end.
bool sectionStartAllowed(const Road& road, int i, double start);
// Moves the boundary at section i's start to `start`: section i keeps its
// end, the section before it now ends there; the first section's start is
// the road's.  False, and nothing changed, when start is not allowed.
bool moveSectionStart(Road& road, int i, double start);

// The middle of section i, rounded to the centimetre: the default point to
// divide it at.
double sectionMiddle(const Road& road, int i);
// Divides section i at chainage `at`, which lies inside it (more than 1 mm
// from either end), into two sections of its design, name and origin; the
// two lengths sum to its length exactly.  False, and nothing changed,
// otherwise.
bool divideSection(Road& road, int i, double at);

// Deletes section i and gives its stretch to its neighbour: the one before
// it, or the one after it for the first.  Returns the neighbour's index
// after the deletion; -1 (nothing changed) for the road's only section or
// an index out of range.
int deleteSectionIntoNeighbour(Road& road, int i);
// The neighbour that deleting section i gives its stretch to (its index
// before the deletion), -1 when there is none.
int neighbourTakingStretch(const Road& road, int i);

// Appends a copy of section i's design and origin at the road's end,
// with no name typed: the road grows by its length.  Returns the new
// section's index.  An empty road gets a first section of its own (0).
int appendSection(Road& road, int i);

// Replacing the sections of `road` with `count` new ones: the question to
// ask, saying what is lost (names typed by hand, designs edited since they
// were made), or empty when nothing is lost (a road of a single section
// with no name and no edit).
std::string replaceSectionsQuestion(const Road& road, int count);
