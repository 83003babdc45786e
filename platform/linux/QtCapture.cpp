/*
 * Lists the displays, grabs one of them as an image and puts images on the clipboard. Both capture
 * calls queue a block on the scheduler, which hands `done` either a value or an error text. A
 * display id is looked up through QtScreens when the block runs, not when the call is made.
 */
#include "platform/linux/QtCapture.h"

#include "platform/PixelImageQt.h"
#include "platform/Scheduler.h"
#include "platform/linux/QtScreens.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cmath>

namespace {

// False with no application object and with a plain QCoreApplication, neither of which has screens
// or a clipboard.
bool hasGui() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

constexpr double inchesPerMeter = 1 / 0.0254;

} // namespace

void QtDisplayCapture::shareableDisplays(
    std::function<void(CaptureResult<std::vector<std::uint32_t>>)> done) {
    scheduler_.async([done = std::move(done)] {
        std::vector<std::uint32_t> ids;
        for (const Screen& screen : QtScreens().screens())
            ids.push_back(screen.displayID);
        done({ids, {}});
    });
}

void QtDisplayCapture::captureImage(std::uint32_t displayID, int width, int height,
                                    std::function<void(CaptureResult<PixelImage>)> done) {
    scheduler_.async([displayID, width, height, done = std::move(done)] {
        QScreen* screen = hasGui() ? QtScreens::qtScreen(displayID) : nullptr;
        if (screen == nullptr) {
            // The texts are the interface's own, which the module shows in the interface language.
            done({std::nullopt, QStringLiteral("Экран не найден")});
            return;
        }
        QImage image = screen->grabWindow(0).toImage();
        if (image.isNull()) {
            done({std::nullopt, QStringLiteral("Не удалось снять экран")});
            return;
        }
        // A zero or negative side asks for the size as grabbed; otherwise the image is stretched
        // to exactly the size given, whatever its proportions.
        if (width > 0 && height > 0 && image.size() != QSize(width, height))
            image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        done({PixelImageQt::fromQImage(image), {}});
    });
}

void QtPasteboard::clearContents() {
    if (hasGui())
        QGuiApplication::clipboard()->clear();
}

bool QtPasteboard::writeImage(const PixelImage& pixels, Size pointSize) {
    if (!hasGui() || pixels.isNull())
        return false;
    // The wrapped image keeps the pixels alive for as long as the clipboard holds it.
    QImage image = PixelImageQt::toQImage(pixels);
    if (pointSize.width > 0 && pointSize.height > 0) {
        image.setDevicePixelRatio(image.width() / pointSize.width);
        // The resolution counts 72 points to the inch: 200 pixels over 100 points give a pixel
        // ratio of 2, 144 dots per inch and so 5669 dots per metre.
        image.setDotsPerMeterX(
            static_cast<int>(std::lround(72 * image.width() / pointSize.width * inchesPerMeter)));
        image.setDotsPerMeterY(
            static_cast<int>(std::lround(72 * image.height() / pointSize.height * inchesPerMeter)));
    }
    QGuiApplication::clipboard()->setImage(image);
    return true;
}
