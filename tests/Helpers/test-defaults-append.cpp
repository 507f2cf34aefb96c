// Appends "PREFIX-0" ... "PREFIX-<COUNT-1>" to the array under KEY of SUITE, one read-modify-write
// each, as a separate process would: test-defaults-append SUITE KEY PREFIX COUNT
#include "Platform/Base/SystemError.h"
#include "Platform/Defaults/UserDefaults.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    // Needs exactly SUITE, KEY, PREFIX and COUNT; any other count exits with 2.
    if (argc != 5) {
        std::fputs("usage: test-defaults-append SUITE KEY PREFIX COUNT\n", stderr);
        return 2;
    }
    std::optional<Platform::UserDefaults> defaults;
    try {
        // Uses the throwing open so the reason can be printed. Exit 3 tells an open failure apart
        // from usage (2) and update failures (4).
        defaults = Platform::UserDefaults::openOrThrow(QString::fromLocal8Bit(argv[1]));
    } catch (const Platform::SystemError& error) {
        std::fprintf(stderr, "the suite cannot be opened: %s\n", error.what());
        return 3;
    }
    const QString key = QString::fromLocal8Bit(argv[2]);
    const QString prefix = QString::fromLocal8Bit(argv[3]);
    // atoi gives 0 for a non-number, so the loop then appends nothing.
    const int count = std::atoi(argv[4]);
    try {
        for (int index = 0; index < count; ++index) {
            // One update per item makes each append its own read-modify-write, so appends from
            // concurrent processes interleave item by item.
            defaults->update(key, [&](const std::optional<Platform::DefaultsValue>& current) {
                QJsonArray items;
                // A missing value, or one that is not an array, is replaced by a new array holding
                // just this item.
                if (current && std::holds_alternative<QJsonArray>(*current)) {
                    items = std::get<QJsonArray>(*current);
                }
                items.append(prefix + QLatin1Char('-') + QString::number(index));
                return std::optional<Platform::DefaultsValue>(items);
            });
        }
    } catch (const Platform::SystemError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 4;
    }
    return 0;
}
