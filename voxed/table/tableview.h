// What the table shows of the instrument's rows in each of its three views:
// header texts, the column stops, and the values of a sample row with their
// colours.
#pragma once

#include <string>
#include <vector>

#include "voxed/prg/prgrecords.h"

namespace Voxed {

enum View : int { viewSample = 0, viewController = 1, viewEnvelope = 2 };

// Text-mode colours the table uses.
enum Colour : int {
  black = 0,
  blue = 1,
  green = 2,
  cyan = 3,
  red = 4,
  lightGrey = 7,
  darkGrey = 8,
  lightGreen = 10,
  lightCyan = 11,
  lightRed = 12,
  white = 15,
};

struct TableCell {
  int column;
  std::string text;
  int fore;
};

// The header texts of a view on screen rows 2 and 3.
struct HeaderCell {
  int column;
  const char* row2;
  const char* row3;
};
std::vector<HeaderCell> viewHeaders(int view);

// The first column of each table column of a view.
const std::vector<int>& viewStops(int view);
// The menu bar's stops on row 1.
const std::vector<int>& menuStops();

// A position as the table shows it: frames, or "None" for a negative offset.
std::string positionText(const SampleNode& s, int32_t offset);

// The key range: one note name, or low and high joined by "-".
std::string keyRangeText(const SampleNode& s);

// The values of a sample row in a view, in black (white on the current line)
// with the view's colour exceptions.
std::vector<TableCell> sampleRowCells(const SampleNode& s, int view, bool current);

// A comment row: its text cut or padded to 80 characters.
std::string commentRowText(const std::string& text);

// The status line's file path fitted into `room` characters: cut from the
// front, and when it was cut and is still longer than 3 characters, its first
// three characters become "...".
std::string fittedPath(const std::string& path, int room);

}  // namespace Voxed
