#pragma once

#include "pages/SurfacePeintre.h"

#include <QBuffer>
#include <QByteArray>
#include <string>

namespace num {

// A page drawn into a document held in memory (PDF, SVG), then written whole by EndDoc: a full disk or
// a FIFO at the file's name never leaves half a document or hangs the drawing.
class SurfaceFichier : public SurfacePeintre {
public:
    void EndDoc() override;
    void KillDoc() override;
    bool Echec() const override { return SurfacePeintre::Echec() || !m_erreur.empty(); }

    // The finished document, for an output other than a file.
    const QByteArray& contenu() const { return m_octets; }
    // Why the document could not be made or written (French), empty while all is well.
    const std::string& erreur() const { return m_erreur; }

protected:
    // chemin: the file EndDoc writes; none when empty.
    SurfaceFichier(const std::string& chemin, double dpi);
    QBuffer& tampon() { return m_tampon; }

private:
    std::string m_chemin;
    QByteArray m_octets;
    QBuffer m_tampon;
    std::string m_erreur;
};

} // namespace num
