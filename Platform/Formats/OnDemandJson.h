#pragma once

#include <simdjson.h>
#include <string_view>

namespace Platform::OnDemandJson {

using Value = simdjson::simdjson_result<simdjson::ondemand::value>;

// JSON's number grammar, -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, with no range: a valid
// number that a reader does not use never spoils its document, however large (1e400).
bool isJsonNumber(std::string_view token);

// A scalar's raw token runs on to the next token; the whitespace between is not part of it.
std::string_view withoutTrailingSpace(std::string_view token);

// Reads, and so validates, a value that its reader ignores. On-demand parsing checks only what is
// read, so every part of the value is read: keys, strings, literals and numbers (by their grammar,
// with no range). Nesting deeper than maximumDepth levels below the value is refused rather than
// walked.
simdjson::error_code skipValue(Value value, int maximumDepth);

} // namespace Platform::OnDemandJson
