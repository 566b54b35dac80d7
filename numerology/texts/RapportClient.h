#pragma once

#include "texts/Praticien.h"

#include <QImage>
#include <QPicture>
#include <QRectF>
#include <QString>
#include <QTextDocument>
#include <QTextTable>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace num {

class Interpret;
class LecteurSections;
struct EtatAppli;

// One section the interpretation engine chose: its text base, its request (cp1252) and its study.
struct SectionRapport {
    std::string fichier;
    std::string cle;
    int option = 0;
};

// The client report: a finished A4 document of a chart's interpretation. A cover, the contents, the
// chart's page as the screen shows it, the life line of each person on a landscape page, "L'essentiel", the
// engine's sections under their headings (a text already printed comes back as a one-line reminder), and "Les
// douze mois" for a forecast or the two charts side by side for an agreement. Every number comes from the
// calculation library; every sentence from the text bases.
class RapportClient {
public:
    // Natal (0), forecast (1) or agreement (2), as the engine's groups.
    RapportClient(const EtatAppli& etat, LecteurSections& lecteur);
    ~RapportClient();

    // The engine's choice of sections (after Interpret::ChoisitSections), in its order.
    void setSections(const Interpret& moteur);
    void setSections(int groupe, const std::string& fichierTextes, std::vector<SectionRapport> sections);
    // The practitioner's block of the cover, and their logo (on the cover and small in the header).
    void setPraticien(Praticien p, QImage logo = QImage()) {
        m_praticien = std::move(p);
        m_logo = std::move(logo);
    }
    // The date the study is made on (natal study; a forecast is made for the chart's reference date).
    // Today by default.
    void setDateEtude(int32_t jour, int32_t mois, int32_t annee);

    // Lays the document out. With figureEnImage the figures are pictures inside the document (for a word
    // processor; a landscape one turned a quarter to fill its portrait page); otherwise their places are
    // kept and the PDF draws them as vectors.
    void Compose(bool figureEnImage = false);

    const QTextDocument& document() const { return *m_doc; }
    int NbPages() const { return m_nbPages; }
    struct Titre {
        QString texte;
        int niveau = 1;
        int page = 0;
        int ancre = -1; // the heading's anchor in the layout
    };
    // Chapters (level 1) and headings (level 2) with their pages, as the contents list them.
    const std::vector<Titre>& titres() const { return m_titres; }
    // The header of pages 2 and on: the chart's name (or both names).
    QString entete() const;

    // Where the PDF draws a figure: its page (from 1), its rectangle in layout pixels from the paper's
    // corner, and whether that page is turned to landscape (a page of its own).
    struct PlaceFigure {
        QString titre;
        int page = 0;
        QRectF rect;
        bool paysage = false;
    };
    std::vector<PlaceFigure> placesFigures() const;

    // Written whole or not at all (a temporary file, then a rename); false when it could not be written,
    // and an existing file is then left as it was.
    bool EcritPdf(const std::string& chemin);
    bool EcritOdt(const std::string& chemin);

    // Text area of an A4 page in layout pixels (96 per inch), portrait unless told.
    static QSizeF Zone(bool paysage = false);
    // The same area placed on the paper.
    static QRectF ZoneTexte(bool paysage = false);

private:
    struct Construction;
    struct Periode;
    // The date the document speaks of: the study date of a natal report, the chart's reference date
    // of a forecast or an agreement.
    void dateDocument(int32_t& jour, int32_t& mois, int32_t& annee) const;
    void construit(const std::map<int, int>& pages, bool figureEnImage);
    void couverture(Construction& k, int32_t jour, int32_t mois, int32_t annee);
    // The chart at a glance: the core numbers set large, each with its name and a few words.
    void enUnCoupDOeil(Construction& k, int32_t jour, int32_t mois, int32_t annee);
    // A text met again: a sentence of its own for the period, then at most one reminder of where the
    // full text stands.
    void revient(Construction& k, const std::string& cle, const QString& titre, int ancre, const QString& ou);
    void essentiel(Construction& k, int32_t jour, int32_t mois, int32_t annee);
    void interpretation(Construction& k);
    // The forecast's summary: the year, its house, cycle and letters, the current month.
    void essentielPrevision(Construction& k);
    void douzeMois(Construction& k);
    // An agreement's portrait of each partner.
    void portraits(Construction& k);
    void deuxThemes(Construction& k);
    // Appends a section of a text base; false when the base has no text for the request.
    bool section(Construction& k, const std::string& fichier, const std::string& cle);
    // The plain text of a section.
    QString texteSection(const std::string& fichier, const std::string& cle);
    // A section as a document, read once; nullptr when the base has no text for the request.
    const QTextDocument* lue(const std::string& fichier, const std::string& cle);
    void logoCouverture(Construction& k);
    void dessineFigures();
    int pageDuBloc(int bloc) const;
    // The pages a block's lines stand on, with the number of lines on each.
    std::vector<std::pair<int, int>> lignesParPage(int bloc) const;
    // Pushes to the next page a paragraph that leaves a line alone, or that the last page needs; true
    // when one was pushed.
    bool equilibrePages();
    bool etoffePage(int page, int avant);
    double placeAvant(int bloc) const;

    const EtatAppli& m_etat;
    LecteurSections& m_lecteur;
    int m_groupe = 0;
    std::string m_fichierTextes;
    std::vector<SectionRapport> m_sections;
    Praticien m_praticien;
    QImage m_logo;
    int32_t m_jour = 0, m_mois = 0, m_annee = 0;

    std::unique_ptr<QTextDocument> m_doc;
    std::unique_ptr<QPaintDevice> m_mesure;
    // A study page drawn for the document, in the order the chapters show them.
    struct Figure {
        QString titre;
        QPicture dessin;
        QSize taille;
        bool paysage = false;
        int bloc = -1; // the block of its place in the layout
        QImage image{}; // its picture for a word processor, drawn once for every pass of the layout
    };
    std::vector<Figure> m_figures;
    bool m_figuresDessinees = false;
    bool m_figureEnImage = false;
    int m_nbPages = 0;
    std::vector<Titre> m_titres;
    // The contents' table of the last layout (the word processor's copy puts an index in its place).
    const QTextTable* m_tableSommaire = nullptr;
    std::map<int, int> m_blocsAncres;
    std::map<int, int> m_blocsTitres;
    // Headings moved to the next page to stay with their text.
    std::set<int> m_titresRepousses;
    // Texts already printed: the heading they were read under, their anchor and the period they stand in.
    struct Lu {
        QString titre;
        int ancre = -1;
        QString periode;
    };
    std::map<QString, Lu> m_lus;
    // Paragraphs that start a page so that no line stands alone at a page's top or bottom, and the last
    // page keeps enough lines.
    std::set<int> m_paragraphesRepousses;
    // Space added above a paragraph so that its last line does not stand alone on the next page.
    std::map<int, double> m_marges;
    // Pushes taken back because the page above had room again: never pushed twice (headings as -1 - anchor).
    std::set<int> m_laisses;
    std::map<int, int> m_blocsParagraphes;
    // Each section read once for all the passes of the layout.
    std::map<std::pair<std::string, std::string>, std::unique_ptr<QTextDocument>> m_sectionsLues;
};

} // namespace num
