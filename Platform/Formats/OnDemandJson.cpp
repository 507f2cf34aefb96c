/*
 * Helpers for simdjson's on-demand parser: a strict check of the number grammar, a trim for raw
 * scalar tokens, and skipValue. skipValue walks a value the caller will not use, so any error
 * inside it still surfaces. The walk recurses through objects and arrays, counts depth from 0 at
 * the value it was given, and returns the first error code it meets.
 */
#include "Platform/Formats/OnDemandJson.h"

namespace Platform::OnDemandJson {

namespace {

namespace ondemand = simdjson::ondemand;
using simdjson::error_code;

error_code skipValueAt(Value value, int depth, int maximumDepth)
{
    // For example, with maximumDepth 1, [[[]]] fails at the innermost array, which sits at depth
    // 2.
    if (depth > maximumDepth) {
        return simdjson::DEPTH_ERROR;
    }
    ondemand::json_type type{};
    if (const error_code error = value.type().get(type)) {
        return error;
    }
    switch (type) {
    case ondemand::json_type::object: {
        ondemand::object object;
        if (const error_code error = value.get_object().get(object)) {
            return error;
        }
        for (auto field : object) {
            std::string_view key;
            // Keys are unescaped rather than passed over, so a bad escape in a key is reported.
            if (const error_code error = field.unescaped_key().get(key)) {
                return error;
            }
            if (const error_code error = skipValueAt(field.value(), depth + 1, maximumDepth)) {
                return error;
            }
        }
        return simdjson::SUCCESS;
    }
    case ondemand::json_type::array: {
        ondemand::array array;
        if (const error_code error = value.get_array().get(array)) {
            return error;
        }
        for (auto element : array) {
            if (const error_code error = skipValueAt(element, depth + 1, maximumDepth)) {
                return error;
            }
        }
        return simdjson::SUCCESS;
    }
    case ondemand::json_type::number: {
        std::string_view token;
        if (const error_code error = value.raw_json_token().get(token)) {
            return error;
        }
        // The trim is needed because the raw token includes the spaces before the next token, as
        // in "12 " within [12 , 3].
        return isJsonNumber(withoutTrailingSpace(token)) ? simdjson::SUCCESS : simdjson::NUMBER_ERROR;
    }
    case ondemand::json_type::string:
        return value.get_string().error();
    case ondemand::json_type::boolean:
        return value.get_bool().error();
    case ondemand::json_type::null: {
        bool isNull = false;
        if (const error_code error = value.is_null().get(isNull)) {
            return error;
        }
        // The type came from the first character alone. is_null giving false means the rest is not
        // the literal null.
        return isNull ? simdjson::SUCCESS : simdjson::INCORRECT_TYPE;
    }
    }
    return simdjson::INCORRECT_TYPE;
}

} // namespace

bool isJsonNumber(std::string_view token)
{
    std::size_t at = 0;
    const auto skip = [&](auto matches) {
        const std::size_t start = at;
        while (at < token.size() && matches(token[at])) {
            ++at;
        }
        return at - start;
    };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto accept = [&](std::string_view any) {
        // accept consumes one character from the set and returns true, since ++at is at least 1.
        return at < token.size() && any.find(token[at]) != std::string_view::npos && ++at;
    };
    accept("-");
    // A leading 0 takes no further digits, so "01" stops after the 0 and fails the final length
    // check. "1." and "1e" fail for lack of digits.
    if (!accept("0") && skip(isDigit) == 0) {
        return false;
    }
    if (accept(".") && skip(isDigit) == 0) {
        return false;
    }
    if (accept("eE")) {
        accept("+-");
        if (skip(isDigit) == 0) {
            return false;
        }
    }
    return at == token.size();
}

std::string_view withoutTrailingSpace(std::string_view token)
{
    while (!token.empty() &&
           (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r')) {
        token.remove_suffix(1);
    }
    return token;
}

error_code skipValue(Value value, int maximumDepth)
{
    return skipValueAt(value, 0, maximumDepth);
}

} // namespace Platform::OnDemandJson
