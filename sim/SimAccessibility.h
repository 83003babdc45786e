#pragma once

#include "platform/Accessibility.h"
#include "sim/Journal.h"
#include "sim/Scene.h"

namespace sim {

// The accessibility interface over the scene: applications, windows with their title-bar
// buttons and content, and the Dock's items.
class SimAccessibility final : public Accessibility {
public:
    SimAccessibility(Scene& scene, Journal& journal) : scene_(scene), journal_(journal) {}

    AXElement createApplication(Pid pid) override;
    AXElement createSystemWide() override;
    AXAttributeResult copyAttributeValue(const AXElement& element, const QString& attribute) override;
    AXError setAttributeValue(const AXElement& element, const QString& attribute,
                              const AXValue& value) override;
    AXElementResult copyElementAtPosition(const AXElement& element, float x, float y) override;
    std::optional<Pid> getPid(const AXElement& element) override;
    AXError performAction(const AXElement& element, const QString& action) override;
    AXError setMessagingTimeout(const AXElement& element, float seconds) override;
    bool isProcessTrusted() override;
    bool isProcessTrustedWithOptions(bool prompt) override;

    // The element a hit stands for.
    static AXElement elementFor(const Hit& hit);
    static AXElement windowElement(const SimWindow& window);
    static AXElement applicationElement(Pid pid);

private:
    // The application whose process answers for an element; nothing for the system-wide one.
    SimApp* owner(const AXElement& element) const;
    AXAttributeResult readApplication(const SimApp& app, const QString& attribute) const;
    AXAttributeResult readWindow(const SimWindow& window, Part part, const QString& attribute) const;
    AXAttributeResult readDockItem(const SimDockItem& item, const QString& attribute) const;
    AXError writeWindow(SimWindow& window, const QString& attribute, const AXValue& value);

    Scene& scene_;
    Journal& journal_;
};

} // namespace sim
