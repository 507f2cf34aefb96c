#pragma once

#include <QString>
#include <QtGlobal>
#include <concepts>
#include <variant>

namespace Platform {

// One argument of a localized format: a whole number for "%lld" or a text for "%@".
class FormatArgument
{
public:
    template <std::integral Number>
    requires(!std::same_as<Number, bool>) FormatArgument(Number number) : m_value(static_cast<qint64>(number))
    {}
    FormatArgument(QString text) : m_value(std::move(text)) {}

    bool isNumber() const { return std::holds_alternative<qint64>(m_value); }
    qint64 number() const { return isNumber() ? std::get<qint64>(m_value) : 0; }
    QString text() const { return isNumber() ? QString() : std::get<QString>(m_value); }

private:
    std::variant<qint64, QString> m_value;
};

} // namespace Platform
