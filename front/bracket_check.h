// The first look at program text: bracket pairs and the commas of call lists.
//
// Two passes over the raw text, before its spacing is normalised. The first reports the
// first bracket without a partner or with the wrong one; inside "[...]" only square
// brackets count. The second, run from the last byte to the first, reports a comma at
// the level of a parenthesis group that cannot be a call list, because the group opens
// the text or follows a separator character. Positions are byte indices in the text read,
// written in reports as five-digit position codes.
#pragma once

#include <cstdint>
#include <string>

#include "term/report.h"

// Takes a program text; answers true when it passes both passes. On the first failure it
// sets say, status ("match" or "comma") and vip of the report, and tip for a mismatched
// pair, writes the failing index to position and answers false. A passing text changes
// neither the report nor position.
bool check_brackets(std::string text, Report& report, int64_t& position);
