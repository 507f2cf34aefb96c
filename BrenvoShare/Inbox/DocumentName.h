#pragma once

#include <QString>

namespace BrenvoShare {

// The name part of a stored PDF's file name: every character that is not a letter, mark or
// digit of any script, space, hyphen or underscore becomes one space; the result is trimmed;
// empty gives "Document"; at most the first 100 user-perceived characters are kept.
// "Report: Q1/Q2" gives "Report  Q1 Q2"; "Report.pdf" gives "Report pdf".
QString cleanedDocumentName(const QString& name);

} // namespace BrenvoShare
