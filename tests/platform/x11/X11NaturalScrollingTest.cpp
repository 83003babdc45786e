/*
 * Runs the wheel reversal against the XTEST pointers of a test X server and checks that a mouse
 * gets its own direction back. The fixture holds the connection, a helper that reads and sets
 * device properties, a journal path in a temporary directory and the collected log lines; make()
 * builds the object under test from them. The tests follow the old value through the journal: it
 * is on disk while a mouse is reversed, serves a restore at the next start, and is gone once the
 * value is back.
 */
#include "platform/x11/X11NaturalScrolling.h"

#include "tests/support/x11/InputDevices.h"
#include "tests/support/x11/XServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class X11NaturalScrollingTest : public ::testing::Test {
protected:
    void SetUp() override {
        connection_ = std::make_unique<X11Connection>(XServer::current()->connect(), true);
        devices_ = std::make_unique<InputDevices>(*connection_);
        const auto mouse = devices_->testMouse();
        ASSERT_TRUE(mouse);
        mouse_ = *mouse;
        // The "state" directory does not exist yet: the reversal has to create it for its journal,
        // and a test that writes the journal itself has to make it first.
        journal_ = dir_.filePath(QStringLiteral("state/app.velmora.wheel.json"));
    }

    // Takes journal_ as it stands at the call, so a test that wants another path must set it
    // before. The log callback writes into the fixture, which therefore has to outlive the
    // returned object.
    std::unique_ptr<X11NaturalScrolling> make() {
        return std::make_unique<X11NaturalScrolling>(*connection_, journal_,
                                                     [this](const QString& line) { log_ << line; });
    }

    bool naturalBecomes(std::uint16_t device, bool value) {
        return waitFor([&] { return devices_->natural(device) == value; }, 3);
    }

    QTemporaryDir dir_;
    std::unique_ptr<X11Connection> connection_;
    std::unique_ptr<InputDevices> devices_;
    std::uint16_t mouse_ = 0;
    QString journal_;
    QStringList log_;
};

TEST_F(X11NaturalScrollingTest, ReversesMiceOnlyAndGivesEachItsValueBack) {
    // A second pointer that is a touchpad: libinput gives touchpads a tapping switch.
    devices_->addMaster("Pad");
    const auto pad = devices_->find(QStringLiteral("Pad XTEST pointer"));
    ASSERT_TRUE(pad);
    // Having the tapping property is what marks this pointer as a touchpad. Its direction starts
    // at true, so an inversion would show as false.
    devices_->set(*pad, X11NaturalScrolling::touchpadPropertyName, true);
    devices_->set(*pad, X11NaturalScrolling::propertyName, true);

    auto wheels = make();
    EXPECT_TRUE(wheels->reversedMice().empty()) << "nothing changes before it is asked";
    wheels->setReversed(true);
    EXPECT_EQ(devices_->natural(mouse_), true);
    EXPECT_EQ(devices_->natural(*pad), true) << "a touchpad keeps its own direction";
    EXPECT_EQ(wheels->reversedMice(), std::vector<QString>{QStringLiteral("Virtual core XTEST pointer")});
    EXPECT_TRUE(QFile::exists(journal_)) << "the old value is on disk while the mouse is changed";
    EXPECT_TRUE(log_.contains(QStringLiteral(
        "Прокрутка: направление колеса «Virtual core XTEST pointer» перевёрнуто в драйвере мыши")));

    wheels->setReversed(false);
    EXPECT_EQ(devices_->natural(mouse_), false);
    EXPECT_EQ(devices_->natural(*pad), true);
    EXPECT_FALSE(QFile::exists(journal_));

    // Quitting gives the value back as well.
    wheels->setReversed(true);
    // Without this the next check would prove nothing: false is also the value of a mouse that was
    // never reversed.
    ASSERT_EQ(devices_->natural(mouse_), true);
    wheels.reset();
    EXPECT_EQ(devices_->natural(mouse_), false);
    EXPECT_FALSE(QFile::exists(journal_));
    devices_->removeMaster(*devices_->find(QStringLiteral("Pad pointer")));
}

TEST_F(X11NaturalScrollingTest, AValueLeftBehindIsRestoredAtTheNextStartUnlessTheUserUndidIt) {
    // What a run killed while the mouse was reversed leaves: the journal, and the reversed value.
    auto leaveBehind = [&] {
        QDir().mkpath(QFileInfo(journal_).absolutePath());
        QFile file(journal_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // "natural" is the direction from before the reversal, so false is what the mouse must
        // return to. The second entry matches no present device; it must neither add a log line
        // nor keep the journal from being deleted.
        file.write(R"({"mice": [{"name": "Virtual core XTEST pointer", "natural": false},
                                {"name": "A mouse unplugged since", "natural": true}]})");
    };
    leaveBehind();
    devices_->set(mouse_, X11NaturalScrolling::propertyName, true);
    auto next = make();
    EXPECT_EQ(devices_->natural(mouse_), false);
    EXPECT_EQ(log_, QStringList{QStringLiteral("Прокрутка: возвращаю направление колеса «Virtual core XTEST "
                                               "pointer», оставленное прошлым запуском")});
    EXPECT_FALSE(QFile::exists(journal_));
    EXPECT_FALSE(next->isReversed());
    // Assigning make() to next would build the new object before destroying the old one, so the
    // old one has to go first.
    next.reset();

    // The user turned it back in the desktop's settings before starting again: nothing to do.
    leaveBehind();
    log_.clear();
    devices_->set(mouse_, X11NaturalScrolling::propertyName, false);
    next = make();
    EXPECT_EQ(devices_->natural(mouse_), false);
    EXPECT_TRUE(log_.isEmpty()) << log_.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFile::exists(journal_));
}

TEST_F(X11NaturalScrollingTest, AMousePluggedInWhileReversedIsReversedToo) {
    auto wheels = make();
    wheels->setReversed(true);
    devices_->addMaster("Second");
    const auto second = devices_->find(QStringLiteral("Second XTEST pointer"));
    ASSERT_TRUE(second);
    // The driver gives a new device its properties after it appeared.
    devices_->set(*second, X11NaturalScrolling::propertyName, false);
    // Nothing here asks for this change; it follows from the new device's property, so the test
    // waits for it instead of checking at once.
    EXPECT_TRUE(naturalBecomes(*second, true));
    EXPECT_EQ(wheels->reversedMice().size(), 2u);

    // Unplugged: forgotten, and nothing is written for it any more.
    devices_->removeMaster(*devices_->find(QStringLiteral("Second pointer")));
    EXPECT_TRUE(waitFor([&] { return wheels->reversedMice().size() == 1; }, 3));
    wheels->setReversed(false);
    EXPECT_EQ(devices_->natural(mouse_), false);
}

TEST_F(X11NaturalScrollingTest, NothingChangesWhenTheOldValueCannotBeWrittenDown) {
    // Nothing can be created under /proc, so writing the journal fails. The mouse must then stay
    // as it is, because a reversal without a record could not be undone after a kill.
    journal_ = QStringLiteral("/proc/velmora/wheel.json");
    auto wheels = make();
    wheels->setReversed(true);
    EXPECT_EQ(devices_->natural(mouse_), false);
    EXPECT_TRUE(wheels->reversedMice().empty());
    EXPECT_TRUE(log_.contains(QStringLiteral("Прокрутка: не удалось записать /proc/velmora/wheel.json, "
                                             "направление колеса «Virtual core XTEST pointer» не меняю")));
}

} // namespace
