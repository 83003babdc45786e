/*
 * Shows the sidebar and the selected page in a splitter. The constructor builds the view and then
 * listens for appearance and settings changes, which lead back to rebuild(). Choosing a page goes
 * through select(), which replaces only the page and keeps the sidebar. State that must survive is
 * held in members and handed to each new sidebar or page, never read back from the old widgets,
 * except for the splitter's sizes.
 */
#include "ui/MainView.h"

#include "core/AppInfo.h"
#include "core/Localization.h"
#include "platform/Platform.h"
#include "ui/PageRegistry.h"
#include "ui/Sidebar.h"
#include "ui/SystemColors.h"

#include <QLineEdit>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Takes a widget out of the window at once and deletes it later: the widget may be the one
// whose signal (a click, a picker change) led here.
void discard(QWidget* widget) {
    if (!widget)
        return;
    widget->hide();
    // Detaching removes the widget from its splitter or layout now, so it takes no space beside
    // its replacement while it waits for deletion.
    widget->setParent(nullptr);
    widget->deleteLater();
}

} // namespace

MainView::MainView(AppStatus::Sources sources, PageServices services, const QStringList& arguments,
                   QWidget* parent)
    : QWidget(parent)
    , services_(services)
    , status_(new AppStatus(std::move(sources), this))
    , selection_(startPage(arguments))
    , language_(storedLanguage()) {
    setMinimumSize(760, 540);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    rebuild();
    SystemColor::onAppearanceChange(this, [this] { rebuild(); });
    connect(&services_.platform.settings, &UserDefaults::didChange, this, [this] {
        const QString language = storedLanguage();
        // Compared with the last language seen, so a change to some other setting does not rebuild
        // the view.
        if (language == language_)
            return;
        language_ = language;
        rebuild();
        emit navigationTitleChanged(navigationTitle());
    });
}

MainView::~MainView() = default;

Page MainView::startPage(const QStringList& arguments) {
    const qsizetype at = arguments.indexOf(QStringLiteral("--page"));
    if (at < 0 || at + 1 >= arguments.size())
        return Page::overview;
    return Page::fromRawValue(arguments.at(at + 1)).value_or(Page::overview);
}

void MainView::select(Page page) {
    if (page == selection_)
        return;
    // Stored before the sidebar is told, so a selection signal raised by setSelection() would end
    // at the check above.
    selection_ = page;
    sidebar_->setSelection(page);
    showDetail();
    emit navigationTitleChanged(navigationTitle());
}

void MainView::setSearch(const QString& text) {
    // The field reports back through its signal, which stores the text.
    sidebar_->searchField()->setText(text);
}

QString MainView::navigationTitle() const {
    return selection_ == Page::overview ? AppInfo::name() : selection_.title();
}

QString MainView::storedLanguage() const {
    // A missing value reads as "auto", so storing "auto" explicitly later does not count as a
    // change.
    return services_.platform.settings.stringValue(Lang::key).value_or(QStringLiteral("auto"));
}

void MainView::rebuild() {
    // Standard controls (pickers, radio buttons, fields) draw in the same appearance as the pages.
    setPalette(SystemColor::palette());
    // Read before the old splitter is discarded; on the first build there is none and the list
    // stays empty.
    QList<int> sizes;
    if (split_)
        sizes = split_->sizes();
    discard(split_);
    // The page is deleted with the old splitter that contains it, so showDetail() must not discard
    // it again.
    detail_ = nullptr;

    split_ = new QSplitter(Qt::Horizontal, this);
    split_->setChildrenCollapsible(false);
    split_->setHandleWidth(1);
    split_->setStyleSheet(QStringLiteral("QSplitter::handle { background: transparent; }"));

    sidebar_ = new Sidebar(*status_, selection_, search_, split_);
    connect(sidebar_, &Sidebar::pageSelected, this, &MainView::select);
    connect(sidebar_, &Sidebar::searchChanged, this, [this](const QString& text) { search_ = text; });
    // The sidebar has to be added first: showDetail() takes the widget at index 1 as the page's
    // host, and the stretch factors and restored sizes go by index too.
    split_->addWidget(sidebar_);

    auto* detailHost = new QWidget(split_);
    detailHost->setAutoFillBackground(true);
    QPalette palette = detailHost->palette();
    palette.setColor(QPalette::Window, SystemColor::windowBackground());
    detailHost->setPalette(palette);
    auto* detailLayout = new QVBoxLayout(detailHost);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    split_->addWidget(detailHost);
    split_->setStretchFactor(0, 0);
    // Extra width goes to the page when the window grows.
    split_->setStretchFactor(1, 1);
    // A fresh view starts from the sidebar's ideal width; a rebuilt one keeps the width the user chose.
    if (sizes.size() == 2 && sizes.at(0) > 0)
        split_->setSizes(sizes);

    layout()->addWidget(split_);
    showDetail();
}

void MainView::showDetail() {
    QWidget* host = split_->widget(1);
    discard(detail_);
    // The page may navigate from its own signal handler: select() then discards that page while
    // the handler is still running, which the deferred deletion allows.
    const PageContext context{services_, *status_, [this](Page page) { select(page); }};
    detail_ = services_.pages.create(selection_, context);
    detail_->setParent(host);
    host->layout()->addWidget(detail_);
    // Changing a widget's parent hides it, so it has to be shown again.
    detail_->show();
}
