#pragma once

#include <QString>
#include <QWidget>

// A key drawn as a keyboard key: its text on a rounded cap with an outline and a slight shadow.
class KeyCap : public QWidget {
    Q_OBJECT
public:
    static constexpr int minimumWidth = 22;
    static constexpr int minimumHeight = 20;
    static constexpr int padding = 3;

    explicit KeyCap(QString text, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The cap without the shadow below it.
    QSize capSize() const;

    QString text_;
};
