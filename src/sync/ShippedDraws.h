#pragma once

#include <vector>

#include "store/Draw.h"
#include "store/DrawPrize.h"

// The real draws the program ships with, written into a jdata.mdb that the program creates,
// so a player without a connection sees recent draws at once. The first connected start
// replaces them with the server's. The table is made by tools/make_shipped_draws.py.
std::vector<Draw> ShippedDraws();
// The prize tiers of those draws, draw by draw, for the same file.
std::vector<DrawPrize> ShippedPrizes();
