#pragma once

#include <QString>
#include <string>

class QWidget;

namespace num {

// The size and place of the resizable windows, kept from one session to the next in a small file of the
// program's data folder ("Fenetres.Dat", one "key=geometry" line per window).
class MemoireFenetre {
public:
    explicit MemoireFenetre(std::string fichier) : m_fichier(std::move(fichier)) {}

    // Gives the window its kept size and place, fitted to the screens there are now; false when none is kept.
    bool restaure(QWidget& fenetre, const QString& cle) const;
    // Keeps the window's size and place (a maximized one: its state, and its size before).
    void garde(const QWidget& fenetre, const QString& cle) const;

    static constexpr const char* NomFichier = "Fenetres.Dat";

private:
    std::string m_fichier;
};

} // namespace num
