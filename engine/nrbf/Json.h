#pragma once

// ToJson: a readable JSON dump of a value graph (used by `fernwick --dump-save`).
//
// null, booleans and integers as JSON literals; Single/Double as shortest round-trip numbers
// (NaN and infinities as the strings "NaN", "Infinity", "-Infinity"); Char, Decimal, strings as
// JSON strings (invalid UTF-8 shown as U+FFFD); DateTime as ISO 8601 text ("Z" for UTC);
// TimeSpan as .NET's constant format "[-][d.]hh:mm:ss[.fffffff]". A class object is
// {"$type": name, "$library": library (omitted for system classes), member: value, ...} in member
// order; an array is a JSON array (nested per dimension when rectangular). An object or array
// met more than once gets "$id": n where first printed ({"$id": n, "$values": [...]} for
// arrays) and {"$ref": n} afterwards.

#include <string>
#include <string_view>

#include "engine/nrbf/Value.h"

namespace engine::nrbf {

struct JsonOptions {
    int indent = 2;  // spaces per level; 0 writes everything on one line
};

std::string ToJson(const Value& value, const JsonOptions& options = {});

// `text` as a JSON string literal, quotes included, escaped as ToJson does its strings
// (invalid UTF-8 shown as U+FFFD). The one escaper for JSON the program writes.
std::string JsonQuote(std::string_view text);

}  // namespace engine::nrbf
