// Screen-reader support: the accessible faces of the window and its controls, and what is spoken.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstddef>

namespace desktop {

// Installs the accessibility factory for the window and its controls; call once after
// QApplication exists.
void InstallAccessibility();

// Called by the message box just before it is shown and just after it has been closed: the
// window's buttons report themselves unavailable meanwhile.
void BoxOpening();
void BoxClosed();

// Speaks the game's announcements through Qt's accessibility: each one through a notification
// node of its own, taken in turn from a few, so that two announcements close together are two
// events from two nodes and the reader neither drops one as a repeat nor reads the first by the
// second's name. Orca speaks a notification when it is shown, whatever has the focus; the log
// keeps the focus.
class QtAnnouncer final : public QObject {
public:
    explicit QtAnnouncer(QWidget* window);

    // How many announcements have been told, and the last of them from the count-th on (only
    // the last few are kept, so a long game costs no memory for them).
    qsizetype ToldCount() const { return m_toldCount; }
    QStringList ToldSince(qsizetype count) const;

    void Tell(const QString& words);

private:
    static constexpr qsizetype KeptTold = 16;

    std::array<QWidget*, 4> m_nodes{};
    std::size_t m_next = 0;
    QStringList m_told;
    qsizetype m_toldCount = 0;
};

} // namespace desktop
