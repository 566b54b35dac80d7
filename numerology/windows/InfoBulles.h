#pragma once

#include "pages/Reperes.h"

#include <string>

namespace num {

// The name of the number under the mouse on the page on screen.
class InfoBulles {
public:
    // Name of a number identifier (UTF-8); "" for 0 and anything without a name.
    static std::string nomIdentifiant(int id);

    // What a screen reader tells of the page on screen: each number drawn, by its name, with its value,
    // one a line, in the order of the identifiers.
    static std::string descriptionPage(const Reperes& reperes);

    // The mouse is at (x, y), in twips. Beyond 10 twips from the last update the tip is searched again
    // and true is returned; a smaller move keeps the tip and returns false. The numbers registered by
    // identifier come first, then the zones.
    bool deplacement(float x, float y, const Reperes& reperes);

    const std::string& bulle() const { return m_bulle; }
    // The page was drawn again: the tip is gone, and the next move searches afresh wherever it lands.
    void oublie() {
        m_bulle.clear();
        m_perime = true;
    }

    static constexpr float Seuil = 10.0f;   // twips the mouse must move before the tip changes
    static constexpr double Portee = 200.0; // twips around a number where its name shows

    // Mouse position at the last update.
    float DernierX = 0.0f;
    float DernierY = 0.0f;

private:
    std::string m_bulle;
    bool m_perime = false;
};

} // namespace num
