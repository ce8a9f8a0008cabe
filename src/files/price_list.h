// The price list: unit prices of materials from a CSV file of rows
// "material,eur_per_t" in the dialect of csv_dialect.h, as a spreadsheet
// writes them: the price with a decimal point or a decimal comma (also
// "KaM,12,50" in a comma-separated row), an optional header row.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "road.h"

// A larger file is refused unread.
const std::size_t maxPriceListSize = 1024 * 1024;

// Reads the text of a price list into prices, in the order of its rows.
// False, prices untouched, with the reason in Finnish naming the line (not
// the file) when a row is not a material and a price: a wrong number of
// fields, no material, a price that is no number or has a minus sign, a
// quote left open, a material given twice (the same materialKey, however
// written), a line that is not UTF-8 text; or when no price row is read at
// all.  A first row without a number is a header only when price rows
// follow it; alone it is refused as a row.  Each price's line goes to
// `lines` when given.
bool priceListFromText(const std::string& text, std::vector<MaterialPrice>& prices, std::string& reason,
                       std::vector<int>* lines = nullptr);

// Reads the price list at path (see readWholeFile); false with a Finnish
// message naming the file and the line.
bool readPriceList(const std::string& path, std::vector<MaterialPrice>& prices, std::string& error,
                   std::vector<int>* lines = nullptr);
