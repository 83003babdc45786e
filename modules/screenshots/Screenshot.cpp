#include "modules/screenshots/Screenshot.h"

#include "core/Localization.h"
#include "core/Log.h"
#include "modules/screenshots/PngEncoder.h"
#include "platform/AtomicFile.h"
#include "platform/Pasteboard.h"
#include "platform/PixelImageQt.h"
#include "platform/Scheduler.h"

#include <QDir>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace {

// Saves encode in parallel, so a later save of the same name can finish first. Each save takes a
// number when it is asked for; a write never replaces a file written by a later save.
std::atomic<std::uint64_t> nextSave{1};
std::mutex writing;
std::map<QString, std::uint64_t>& newestWritten() {
    static std::map<QString, std::uint64_t> written;
    return written;
}

} // namespace

void Screenshot::copyToClipboard(Pasteboard& pasteboard) const {
    pasteboard.clearContents();
    pasteboard.writeImage(PixelImageQt::fromQImage(image), pointSize);
}

QString Screenshot::fileName(const QDateTime& localTime) {
    // The quoted "в" is literal text and stays Cyrillic in every language.
    return L(u"Скриншот %@.png", localTime.toString(QStringLiteral("yyyy-MM-dd 'в' HH.mm.ss")));
}

void Screenshot::save(Scheduler& scheduler, const QString& folder,
                      std::function<void(std::optional<QString>)> done) const {
    const QString path = QDir(folder).filePath(fileName(scheduler.wallClock().toLocalTime()));
    const double dpiX = pointSize.width > 0 ? 72 * image.width() / pointSize.width : 0;
    const double dpiY = pointSize.height > 0 ? 72 * image.height() / pointSize.height : 0;
    auto written = std::make_shared<std::optional<QString>>();
    const std::uint64_t order = nextSave.fetch_add(1);
    scheduler.background(
        [written, folder, path, image = image, dpiX, dpiY, order] {
            // A folder that cannot be made shows up as the write's failure below.
            QDir().mkpath(folder);
            const QByteArray png = PngEncoder::encode(image, dpiX, dpiY);
            if (png.isEmpty())
                return;
            const std::lock_guard lock(writing);
            std::uint64_t& newest = newestWritten()[path];
            if (newest > order) {
                // The later image already holds this name, which is what replacing would leave.
                *written = path;
                return;
            }
            // A link planted under the new file's name is replaced, never written through.
            if (const auto problem = AtomicFile::write(path, png, AtomicFile::Links::replace)) {
                Log::write(QStringLiteral("Скриншоты: не удалось сохранить: ") + *problem);
                return;
            }
            newest = order;
            Log::write(QStringLiteral("Скриншоты: сохранено ") + path);
            *written = path;
        },
        [written, done = std::move(done)] {
            if (done)
                done(*written);
        });
}
