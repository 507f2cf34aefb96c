/*
 * Reads the entitlements property list linked into the program through two weak symbols, parses it
 * as XML into a dictionary, and answers lookups on that dictionary by key.
 */
#include "Platform/Security/Entitlements.h"

#include "Platform/Formats/PropertyList.h"

#include <cstddef>

// The property list that brenvo_embed_entitlements builds into a program. Weak, so that a program
// built without one links all the same and finds none (a null address).
extern "C" {
[[gnu::weak]] extern const char brenvoEntitlementsPropertyList[];
[[gnu::weak]] extern const std::size_t brenvoEntitlementsPropertyListSize;
}

namespace Platform {

std::optional<Entitlements> Entitlements::ofRunningProgram()
{
    // Only the size symbol's address is tested; when no entitlements were linked in, this weak
    // reference resolves to null.
    if (&brenvoEntitlementsPropertyListSize == nullptr) {
        return std::nullopt;
    }
    // fromRawData wraps the embedded bytes without copying them; parsing finishes before this
    // returns, and the result keeps its own map.
    return fromPropertyList(QByteArray::fromRawData(brenvoEntitlementsPropertyList,
                                                    qsizetype(brenvoEntitlementsPropertyListSize)));
}

std::optional<Entitlements> Entitlements::fromPropertyList(const QByteArray& xml)
{
    const std::optional<QVariant> root = readXmlPropertyList(xml);
    if (!root || root->typeId() != QMetaType::QVariantMap) {
        return std::nullopt;
    }
    return Entitlements(root->toMap());
}

std::optional<QVariant> Entitlements::value(const QString& key) const
{
    const auto found = m_values.constFind(key);
    return found == m_values.constEnd() ? std::nullopt : std::optional<QVariant>(*found);
}

std::optional<QStringList> Entitlements::stringArray(const QString& key) const
{
    const std::optional<QVariant> found = value(key);
    if (!found || found->typeId() != QMetaType::QVariantList) {
        return std::nullopt;
    }
    QStringList strings;
    for (const QVariant& element : found->toList()) {
        // One element of another type rejects the whole array; an empty array gives an empty list
        // rather than none.
        if (element.typeId() != QMetaType::QString) {
            return std::nullopt;
        }
        strings.append(element.toString());
    }
    return strings;
}

bool Entitlements::asksForSandbox() const
{
    // An absent key compares unequal to a present value, so a missing entitlement counts as not
    // asking.
    return value(QStringLiteral("com.apple.security.app-sandbox")) == QVariant(true);
}

} // namespace Platform
