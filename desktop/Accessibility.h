// Screen-reader support: the accessible faces of the window and its controls, and what is spoken.
#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

namespace desktop {

class LogBox;
class PictureBox;

// Installs the accessibility factory for the window and its controls; call once after
// QApplication exists.
void InstallAccessibility();

// Called by the message box just before it is shown and just after it has been closed: the
// window's buttons report themselves unavailable meanwhile, and what the handler has done so
// far is spoken before the box.
void BoxOpening();
void BoxClosed();

// An invisible node with the notification role that tells a screen reader what a handler has
// changed: a mark, or a crossing with its log line. Orca speaks a notification when it is
// shown, whatever has the focus; the log keeps the focus all the time.
class Announcer final : public QWidget {
public:
    Announcer(QWidget* window, const std::array<PictureBox*, 6>& pieces, const LogBox& log);
    ~Announcer() override;

    // The last thing told, the node's accessible name.
    const QString& Told() const { return m_told; }

    // Something has changed; what it means is told once the handler has returned.
    void Changed();

    // Tells at once what has changed since the last time.
    void Flush();

private:
    void Tell(const QString& text);

    std::array<PictureBox*, 6> m_pieces;
    const LogBox& m_log;
    std::array<std::int16_t, 6> m_marks{};
    std::size_t m_logLength = 0;
    bool m_pending = false;
    QString m_told;
};

} // namespace desktop
