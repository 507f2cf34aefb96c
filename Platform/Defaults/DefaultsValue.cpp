/*
 * Names each alternative of a DefaultsValue by its stored type and turns string lists into array
 * values.
 */
#include "Platform/Defaults/DefaultsValue.h"

namespace Platform {

namespace {

// Merges several lambdas into one callable, so std::visit calls the one that matches the held
// alternative.
template <typename... Handlers> struct Overloaded : Handlers...
{
    using Handlers::operator()...;
};
// clang 14 does not deduce aggregate template arguments by itself.
template <typename... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

QString defaultsTypeName(const DefaultsValue& value)
{
    // Each lambda takes its alternative's exact type, so a bool is never converted to qint64 or
    // double.
    return std::visit(Overloaded{
                          [](const QByteArray&) { return QStringLiteral("data"); },
                          [](const QString&) { return QStringLiteral("string"); },
                          [](qint64) { return QStringLiteral("integer"); },
                          [](double) { return QStringLiteral("real"); },
                          [](bool) { return QStringLiteral("bool"); },
                          [](const Date&) { return QStringLiteral("date"); },
                          [](const QJsonArray&) { return QStringLiteral("array"); },
                          [](const QJsonObject&) { return QStringLiteral("dictionary"); },
                      },
                      value);
}

DefaultsValue defaultsStringArray(const QStringList& strings)
{
    // Each string becomes a JSON string element, in list order; an empty list gives an empty
    // array.
    return QJsonArray::fromStringList(strings);
}

} // namespace Platform
