/*
 * Renders one widget to PNG on several threads at once and requires each result to match, byte for
 * byte, a render made earlier on the calling thread alone. Each call to render builds the view,
 * lays it out and encodes it from scratch, so the bytes can agree only if whatever the layout and
 * renderer share between calls behaves the same under concurrent use.
 */
#include "Platform/ViewKit/ViewLayout.h"
#include "Platform/ViewKit/ViewRenderer.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace Platform;

namespace {

View widget()
{
    return VStack(HorizontalAlignment::leading, 6,
                  {
                      Label(QStringLiteral("6-day streak"), QStringLiteral("flame.fill")).lineLimit(1),
                      Spacer(),
                      Text(QStringLiteral("1234567 due"))
                          .font(Font::system(32, FontWeight::semibold).monospacedDigit())
                          .lineLimit(1)
                          .minimumScaleFactor(0.55),
                  })
        .foregroundStyle(Color(0x0967D8, 0x66A6FF))
        .padding(16)
        .background(Color::windowBackground());
}

QByteArray render()
{
    const QSizeF size(170, 170);
    // The request names no measurer, unlike the layout tests, and scale 2 doubles the pixel size.
    return renderPng(layoutView(widget(), LayoutRequest{size, Appearance::dark}), size, 2);
}

TEST(ViewRenderConcurrency, ThreadsRenderTheSamePictureAtOnce)
{
    const QByteArray expected = render();
    // Sized before any thread starts, so the reference each thread captures stays valid, and each
    // thread writes only its own element.
    std::vector<QByteArray> results(4);
    std::vector<std::thread> threads;
    for (QByteArray& result : results) {
        threads.emplace_back([&result] { result = render(); });
    }
    for (std::thread& thread : threads) {
        // Every thread is joined before any result is read.
        thread.join();
    }
    for (const QByteArray& result : results) {
        EXPECT_EQ(result, expected);
    }
}

} // namespace
