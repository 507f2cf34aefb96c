#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

namespace Testing {

// Checks a draft printed by --print-draft: its text, its link, the names of its PDFs, and a
// notice exactly when the share gave neither text nor PDF.
inline void expectDraft(const QJsonObject& draft, const QString& composeText,
                        const std::optional<QString>& link, const QStringList& documents)
{
    EXPECT_EQ(draft[u"composeText"].toString(), composeText) << QJsonDocument(draft).toJson().toStdString();
    EXPECT_EQ(draft[u"link"].isNull() ? std::nullopt : std::optional(draft[u"link"].toString()), link);
    QStringList names;
    for (const auto& document : draft[u"documents"].toArray()) {
        names.append(document[u"name"].toString());
    }
    EXPECT_EQ(names, documents);
    EXPECT_EQ(draft[u"loadNotice"].isNull(), !composeText.isEmpty() || !documents.isEmpty());
}

} // namespace Testing
