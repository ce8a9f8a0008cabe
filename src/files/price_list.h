// The price list: unit prices of materials from a CSV file of rows
// "material,eur_per_t", as a spreadsheet writes them: the separator a comma
// or a semicolon, the price with a decimal point or a decimal comma, fields
// optionally in double quotes, an optional header row.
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
// fields, no material, a price that is no number or is negative, a quote
// left open, a material given twice.
bool priceListFromText(const std::string& text, std::vector<MaterialPrice>& prices, std::string& reason);

// Reads the price list at path; false with a Finnish message naming the file
// and the line.
bool readPriceList(const std::string& path, std::vector<MaterialPrice>& prices, std::string& error);

// Sets each price of the list as the road's unit price of its material.
void applyPrices(Road& road, const std::vector<MaterialPrice>& prices);
