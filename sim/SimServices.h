/*
 * Declares the simulated system services that code under test receives in place of the real ones.
 * They keep no state of their own: what the desktop looks like is in the scene, what was asked of
 * it is in the journal, and both are held by reference. The scene and the journal must therefore
 * outlive these objects, and services built on the same pair agree with each other.
 */
#pragma once

#include "platform/ScreenCaptureAccess.h"
#include "platform/Screens.h"
#include "platform/SystemSounds.h"
#include "platform/WindowList.h"
#include "platform/Workspace.h"
#include "sim/Journal.h"
#include "sim/Scene.h"

namespace sim {

// Lookups of running applications skip terminated ones and return fresh handles that read the
// scene live.
class SimWorkspace final : public Workspace {
public:
    SimWorkspace(Scene& scene, Journal& journal) : scene_(scene), journal_(journal) {}

    RunningApplicationRef frontmostApplication() override;
    std::vector<RunningApplicationRef> runningApplications() override;
    std::vector<RunningApplicationRef> runningApplications(const QString& bundleIdentifier) override;
    RunningApplicationRef runningApplication(Pid pid) override;
    bool openURL(const QUrl& url) override;
    // The bundle of any application of the scene with that identifier, running or not.
    std::optional<QUrl> urlForApplication(const QString& bundleIdentifier) override;

private:
    RunningApplicationRef handle(SimApp& app);

    Scene& scene_;
    Journal& journal_;
};

// The policy is stored in the journal, so a test reads the same value that the code under test set
// and reads back.
class SimCurrentApplication final : public CurrentApplication {
public:
    explicit SimCurrentApplication(Journal& journal) : journal_(journal) {}
    ActivationPolicy activationPolicy() const override { return journal_.ownPolicy; }
    bool setActivationPolicy(ActivationPolicy policy) override;

private:
    Journal& journal_;
};

class SimScreens final : public Screens {
public:
    explicit SimScreens(Scene& scene) : scene_(scene) {}
    std::vector<Screen> screens() const override { return scene_.screens(); }
    std::optional<Screen> mainScreen() const override { return scene_.mainScreen(); }
    // Measured from the bottom of the primary screen, unlike the scene's own pointer.
    Point mouseLocation() const override;

private:
    Scene& scene_;
};

// Makes no sound; a test checks the journal's count.
class SimSounds final : public SystemSounds {
public:
    explicit SimSounds(Journal& journal) : journal_(journal) {}
    void beep() override { ++journal_.beeps; }

private:
    Journal& journal_;
};

class SimScreenCapture final : public ScreenCaptureAccess {
public:
    SimScreenCapture(Scene& scene, Journal& journal) : scene_(scene), journal_(journal) {}
    // Unlike the request below, this leaves the journal untouched.
    bool preflightScreenCaptureAccess() override { return scene_.screenRecording; }
    bool requestScreenCaptureAccess() override;

private:
    Scene& scene_;
    Journal& journal_;
};

// Filters on the on-screen option only; other option bits have no effect.
class SimWindowList final : public WindowList {
public:
    explicit SimWindowList(Scene& scene) : scene_(scene) {}
    std::optional<std::vector<WindowInfo>> copyWindowInfo(std::uint32_t options,
                                                          std::uint32_t relativeToWindow) override;

private:
    Scene& scene_;
};

} // namespace sim
