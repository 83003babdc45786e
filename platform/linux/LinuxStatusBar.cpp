/*
 * Turns a status item's title, symbol and figures into a row of tray slots. Each setter stores its
 * value and, if it changed, calls refresh, which works out the wanted content, trims or adds slots
 * and repaints those that differ. Slots come from the bar's factory and images from its artist,
 * both reached through a reference, so the bar must outlive its items.
 */
#include "platform/linux/LinuxStatusBar.h"

#include "platform/linux/QtScreens.h"

#include <QGuiApplication>
#include <QScreen>

// `tray` is copied into both the delegated call and the factory rather than moved, since the order
// in which arguments are evaluated is not fixed.
LinuxStatusBar::LinuxStatusBar(Artist artist, Tray tray)
    : LinuxStatusBar(std::move(artist), tray, [tray](int index) -> std::unique_ptr<TraySlot> {
        if (tray.kind == Tray::Kind::xembed)
            return std::make_unique<QtTraySlot>();
        // Each item of a readout has an id of its own, so hosts keep their order and places.
        const QString id = index == 0 ? tray.id : tray.id + QStringLiteral("-%1").arg(index + 1);
        // With id "app.velmora.monitor", index 0 keeps it unchanged and index 1 gets
        // "app.velmora.monitor-2".
        return std::make_unique<SniTraySlot>(tray.busAddress, id, tray.title);
    }) {}

LinuxStatusBar::LinuxStatusBar(Artist artist, Tray tray, SlotFactory makeSlot)
    : artist_(std::move(artist))
    , tray_(std::move(tray))
    , makeSlot_(std::move(makeSlot)) {}

std::unique_ptr<StatusItem> LinuxStatusBar::statusItem(double) {
    return std::make_unique<LinuxStatusItem>(*this);
}

// The tray gets a slot at the first title, figures or symbol, so nothing is docked and drawn
// only to be replaced at once.
LinuxStatusItem::LinuxStatusItem(const LinuxStatusBar& bar) : bar_(bar) {}

LinuxStatusItem::~LinuxStatusItem() = default;

void LinuxStatusItem::setAction(std::function<void()> action) {
    action_ = std::move(action);
}

void LinuxStatusItem::setAttributedTitle(const QString& text, const StatusTitleFont&) {
    if (text == title_)
        return;
    title_ = text;
    refresh();
}

void LinuxStatusItem::setImage(const QString& symbol, const QString& accessibilityDescription) {
    if (symbol == symbol_ && accessibilityDescription == description_)
        return;
    symbol_ = symbol;
    description_ = accessibilityDescription;
    refresh();
}

void LinuxStatusItem::setFigures(const std::vector<StatusFigure>& figures) {
    if (figures == figures_)
        return;
    figures_ = figures;
    refresh();
}

// The result always has at least one entry: a single symbol when labels are shown or there are no
// figures, otherwise one entry per figure. refresh relies on this when it takes the front slot.
std::vector<LinuxStatusItem::Shown> LinuxStatusItem::wanted() const {
    const QString symbol = symbol_.isEmpty() ? bar_.tray_.symbol : symbol_;
    if (bar_.tray_.labels || figures_.empty())
        return {Shown{std::nullopt, symbol}};
    std::vector<Shown> result;
    for (const StatusFigure& figure : figures_)
        result.push_back({figure, QString()});
    return result;
}

void LinuxStatusItem::refresh() {
    const std::vector<Shown> want = wanted();
    // Slots leave from the end, so the indexes captured by the remaining click handlers stay
    // right. `slots_` and `shown_` must keep equal lengths.
    while (slots_.size() > want.size()) {
        slots_.pop_back();
        shown_.pop_back();
    }
    const QString toolTip = title_.isEmpty() ? description_ : title_;
    for (std::size_t index = 0; index < want.size(); ++index) {
        if (index == slots_.size()) {
            std::unique_ptr<TraySlot> slot = bar_.makeSlot_(static_cast<int>(index));
            // `clicked_` is set before the action runs, so a call to buttonFrame from inside it
            // finds the slot just clicked. The action is looked up at click time, so one set later
            // also applies to existing slots.
            slot->setOnClick([this, index] {
                clicked_ = index;
                if (action_)
                    action_();
            });
            slot->setToolTip(toolTip);
            // A new slot starts with the label last sent; if the title has changed since, the end
            // of refresh updates it.
            if (bar_.tray_.labels)
                slot->setLabel(label_, label_);
            slots_.push_back(std::move(slot));
            shown_.emplace_back();
        } else if (shown_[index] == want[index]) {
            continue;
        }
        show(index, want[index]);
    }
    if (toolTip != toolTip_) {
        toolTip_ = toolTip;
        for (const auto& slot : slots_)
            slot->setToolTip(toolTip_);
    }
    if (bar_.tray_.labels && title_ != label_) {
        label_ = title_;
        // The label itself is the guide: hosts size the slot to it, and digits keep their widths.
        slots_.front()->setLabel(label_, label_);
    }
}

void LinuxStatusItem::show(std::size_t index, const Shown& what) {
    shown_[index] = what;
    ++imageChanges_;
    const LinuxStatusBar::Artist& artist = bar_.artist_;
    if (what.figure) {
        // The closure owns copies of the figure and the drawing function, so it can paint at any
        // size asked for, independent of later changes to `shown_`.
        slots_[index]->setImage([figure = *what.figure, draw = artist.figure](int pixels) {
            return draw ? draw(figure, pixels) : QImage();
        });
        return;
    }
    slots_[index]->setImage([symbol = what.symbol, draw = artist.symbol](int pixels) {
        if (symbol.isEmpty() || !draw) {
            // A tray hides an icon without an image, so an empty item keeps a blank square.
            QImage blank(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
            blank.fill(Qt::transparent);
            return blank;
        }
        return draw(symbol, pixels);
    });
}

std::optional<Rect> LinuxStatusItem::buttonFrame() const {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary || slots_.empty())
        return std::nullopt;
    // The clicked slot may have been removed since: with `clicked_` at 2 and two slots left, slot
    // 1 is used. Before any click it is slot 0.
    const std::optional<QRect> geometry = slots_[std::min(clicked_, slots_.size() - 1)]->geometry();
    if (!geometry || geometry->isEmpty())
        return std::nullopt;
    return QtScreens::toScreenSpace(*geometry, primary->geometry());
}
