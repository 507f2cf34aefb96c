#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace Platform {

// A program's entitlements: the property list that its build embeds (see
// brenvo_embed_entitlements in CMake), as code signing embeds it in a signed program.
class Entitlements
{
public:
    // The running program's entitlements; none when the program has none embedded (the running
    // task cannot be obtained) or they cannot be read.
    static std::optional<Entitlements> ofRunningProgram();

    // Entitlements from an XML property list; none unless it holds one dictionary.
    static std::optional<Entitlements> fromPropertyList(const QByteArray& xml);

    // The value of an entitlement (types as readXmlPropertyList gives them; an array is a
    // QVariantList); none when the key is absent.
    std::optional<QVariant> value(const QString& key) const;

    // The value of an entitlement when it is an array of strings; none when the key is absent
    // or holds anything else.
    std::optional<QStringList> stringArray(const QString& key) const;

    // Whether they ask for the app sandbox ("com.apple.security.app-sandbox" is true).
    bool asksForSandbox() const;

private:
    explicit Entitlements(QVariantMap values) : m_values(std::move(values)) {}

    QVariantMap m_values;
};

} // namespace Platform
