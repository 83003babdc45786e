/*
 * Plays scenario lines against the real editing model. present() records a capture and opens a
 * fresh model; each carryOut() asks openModel() for it, then turns its line into calls on the
 * model or compares the model's state with an expectation. An empty result means the line
 * succeeded, a text says what was expected and found. The open flag and the pending press carry
 * over from line to line, so a capture must come before the lines that act on the editor.
 */
#include "scenario/wiring/EditorDriver.h"

#include "modules/screenshots/MarkupPalette.h"
#include "modules/screenshots/editor/OverlayKeys.h"
#include "scenario/Expectations.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace scenario {

namespace {

QString rectText(const std::optional<Rect>& r) {
    if (!r)
        return QStringLiteral("none");
    return QStringList{numberText(r->x), numberText(r->y), numberText(r->width), numberText(r->height)}.join(
        u' ');
}

// Two missing rectangles are the same, and a missing one differs from a present one. The extra
// 1e-9 lets a difference of exactly `tolerance` pass in spite of floating-point rounding.
bool same(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (!a || !b)
        return a.has_value() == b.has_value();
    const auto near = [](double x, double y) { return std::abs(x - y) <= tolerance + 1e-9; };
    return near(a->x, b->x) && near(a->y, b->y) && near(a->width, b->width) && near(a->height, b->height);
}

} // namespace

EditorDriver::EditorDriver(OverlayModel::Output output) : output_(std::move(output)) {}

EditorDriver::~EditorDriver() = default;

QString EditorDriver::noEditor() {
    return QStringLiteral("expected an open screenshot editor, found none");
}

void EditorDriver::present(const QImage& image, const Screen& screen, const std::vector<Rect>& windows,
                           bool fullScreen) {
    // Recorded apart from the model, so what was captured can still be checked after the editor
    // has closed.
    recorded_.present(image, screen, windows, fullScreen);
    // The editor computes its scale from the image, as the overlay does.
    const double scale = image.width() / std::max(1.0, screen.frame.width);
    // An image 2880 pixels wide on a screen 1440 wide gives a scale of 2; the floor of 1.0 keeps a
    // zero width from dividing by zero. The assignment destroys the previous model, so a pointer
    // from openModel() must not be kept across captures.
    model_ = std::make_unique<OverlayModel>(image, scale, screen.frame.size(), windows, output_, 1);
    if (fullScreen)
        model_->setSelection(model_->bounds());
    // Closing only clears the flag, after which openModel() gives null and later lines fail with
    // noEditor().
    model_->setClose([this] { open_ = false; });
    open_ = true;
    // A press the previous editor never saw released must not become the start of a drag in this
    // one.
    pressedAt_.reset();
}

// The model wants both ends of a drag at every step, so the press point is remembered here. A
// press at 10,10 followed by a move to 50,40 calls dragChanged() with 10,10 twice, then with 10,10
// and 50,40; the release ends the drag and forgets the point, so the next move is a hover again.
std::optional<QString> EditorDriver::carryOut(const OverlayPointerLine& line) {
    OverlayModel* model = openModel();
    if (!model)
        return noEditor();
    switch (line.kind) {
    case OverlayPointerLine::Kind::press:
        pressedAt_ = line.at;
        model->dragChanged(line.at, line.at);
        break;
    case OverlayPointerLine::Kind::move:
        if (pressedAt_)
            model->dragChanged(*pressedAt_, line.at);
        else
            model->hover(line.at);
        break;
    case OverlayPointerLine::Kind::release:
        if (!pressedAt_)
            return QStringLiteral("expected a press before the release, found none");
        model->dragEnded(*pressedAt_, line.at);
        pressedAt_.reset();
        break;
    }
    return std::nullopt;
}

std::optional<QString> EditorDriver::carryOut(const OverlayToolLine& line) {
    OverlayModel* model = openModel();
    if (!model)
        return noEditor();
    // Through the tool buttons: pressing the active one turns it off.
    const std::optional<MarkupTool> wanted = MarkupTool::fromRawValue(line.tool);
    // Since a press toggles, a wanted tool that is already active is left alone. Text that names
    // no tool leaves `wanted` empty and switches off whichever tool is active.
    if (wanted && model->tool() != wanted)
        model->pressTool(*wanted);
    else if (!wanted && model->tool())
        model->pressTool(*model->tool());
    return std::nullopt;
}

std::optional<QString> EditorDriver::carryOut(const OverlayColorLine& line) {
    OverlayModel* model = openModel();
    if (!model)
        return noEditor();
    // Preset names are tried first; other text must be a colour QColor can parse, or the line
    // fails and the model keeps its colour.
    std::optional<QColor> color = MarkupPalette::named(line.color.text);
    if (!color) {
        const QColor parsed = QColor::fromString(line.color.text);
        if (!parsed.isValid())
            return QStringLiteral("expected a colour, found %1").arg(line.color.text);
        color = parsed;
    }
    model->setColor(*color);
    return std::nullopt;
}

std::optional<QString> EditorDriver::carryOut(const OverlayWidthLine& line) {
    OverlayModel* model = openModel();
    if (!model)
        return noEditor();
    model->setWidth(line.width);
    return std::nullopt;
}

std::optional<QString> EditorDriver::carryOut(const OverlayTypeLine& line) {
    OverlayModel* model = openModel();
    if (!model)
        return noEditor();
    if (!model->isTyping())
        return QStringLiteral("expected the editor's text field, found no text entry");
    // Typing appends to the draft: "ab" and then "c" leave "abc", which stays a draft until a
    // submit line or Return commits it.
    model->setTextDraft(model->textDraft() + line.text);
    return std::nullopt;
}

std::optional<QString> EditorDriver::carryOut(const OverlaySubmitLine&) {
    OverlayModel* model = openModel();
    if (!model)
        return noEditor();
    if (!model->isTyping())
        return QStringLiteral("expected the editor's text field, found no text entry");
    model->commitText();
    return std::nullopt;
}

std::optional<QString> EditorDriver::carryOut(const OverlayKeyLine& line) {
    OverlayModel* model = openModel();
    if (!model)
        return noEditor();
    const bool enter = line.key == u"return" || line.key == u"enter";
    // While typing, the text field has the focus and submits on Return itself.
    if (enter && model->isTyping()) {
        model->commitText();
        return std::nullopt;
    }
    // Key text that matches none of the branches below is sent as Escape. After "cmd+" only the
    // last letter counts: s and c have their own codes, and any other letter is sent as z.
    std::int64_t code = OverlayKeys::escape;
    std::uint64_t flags = 0;
    if (line.key == u"return")
        code = OverlayKeys::returnKey;
    else if (line.key == u"enter")
        code = OverlayKeys::keypadEnter;
    else if (line.key.startsWith(u"cmd+")) {
        flags = HotKey::command;
        const QChar letter = line.key.back();
        code = letter == u's' ? OverlayKeys::s : letter == u'c' ? OverlayKeys::c : OverlayKeys::z;
    }
    OverlayKeys::perform(*model, code, flags);
    return std::nullopt;
}

// Text other than save, copy and close means undo. Undo is refused when there are no markups and
// no text entry, as a disabled button could not be pressed; an open text entry alone is enough to
// allow it.
std::optional<QString> EditorDriver::carryOut(const OverlayButtonLine& line) {
    OverlayModel* model = openModel();
    if (!model)
        return noEditor();
    if (line.button == u"save")
        model->saveAndClose();
    else if (line.button == u"copy")
        model->copyAndClose();
    else if (line.button == u"close")
        model->close();
    else if (model->markups().empty() && !model->isTyping())
        return QStringLiteral("expected an enabled undo button, found it disabled");
    else
        model->undo();
    return std::nullopt;
}

// Unlike the other lines, this one accepts a closed editor, as that may be just what the scenario
// expects.
std::optional<QString> EditorDriver::carryOut(const ExpectEditor& e) const {
    const bool isOpen = openModel() != nullptr;
    if (isOpen == e.open)
        return std::nullopt;
    return QStringLiteral("expected the editor %1, found it %2")
        .arg(e.open ? QStringLiteral("open") : QStringLiteral("closed"),
             isOpen ? QStringLiteral("open") : QStringLiteral("closed"));
}

std::optional<QString> EditorDriver::carryOut(const ExpectSelection& e) const {
    const OverlayModel* model = openModel();
    if (!model)
        return noEditor();
    if (same(model->selection(), e.rect))
        return std::nullopt;
    return QStringLiteral("expected selection %1, found %2")
        .arg(rectText(e.rect), rectText(model->selection()));
}

std::optional<QString> EditorDriver::carryOut(const ExpectMarkups& e) const {
    const OverlayModel* model = openModel();
    if (!model)
        return noEditor();
    const int found = int(model->markups().size());
    if (found == e.count)
        return std::nullopt;
    return QStringLiteral("expected %1 markups, found %2").arg(e.count).arg(found);
}

} // namespace scenario
