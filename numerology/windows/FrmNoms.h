#pragma once

#include "calc/FicheTheme.h"
#include "texts/AtelierNoms.h"

#include <QDialog>
#include <array>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;

namespace plat {
class Dialogues;
}

namespace num {

struct EtatAppli;
class Surface;

// The name workbench: variants of a name typed side by side and compared for the birth date of the
// current chart. The numbers come from AtelierNoms; this window only shows and edits them. Modeless.
class FrmNoms : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* Titre = "Comparer des noms";

    // creeTheme: makes a chart of a variant (the entry window opens with it, as a new chart).
    FrmNoms(EtatAppli& etat, plat::Dialogues& dialogues, std::function<void(const FicheTheme&)> creeTheme,
            QWidget* parent = nullptr);
    ~FrmNoms() override;

    AtelierNoms& atelier() { return m_atelier; }
    int courante() const { return m_courante; }
    // The file the variants are saved to; "" until the current chart has one or the user names one.
    const std::string& fichier() const { return m_fichier; }
    bool modifie() const;

    void selectionne(int i);
    void CmdAjouter_Click();
    void CmdRetirer_Click();
    void CmdDeplace_Click(int sens);
    void CmdTheme_Click();
    // True once the variants are on disk.
    bool CmdEnregistrer_Click();
    void CmdImprimer_Click();
    void CmdPdf_Click();

    // The sheet printed and exported: on its own page, landscape beyond four columns.
    bool paysage() const;
    void dessine(Surface& s) const;
    // "Comparaison de noms - Hélène Bérard-Lemoine": the sheet's heading, the print job's and the PDF's title.
    std::string titre() const;
    // What the window last did with a file (saved, exported), in its status line.
    QString etat() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void reject() override;

private:
    void construit();
    void charge();
    void ajusteColonnes();
    void annonce(const QString& texte);
    void remplitEditeur();
    void editeurModifie();
    void dateModifiee();
    void rafraichit();
    // The checks of the entry window; false after telling the user and putting the focus on the field.
    bool verifie(int seule = -1);
    std::array<std::string, 3> date() const;
    VarianteNom varianteEditee() const;

    EtatAppli& m_etat;
    plat::Dialogues& m_dialogues;
    std::function<void(const FicheTheme&)> m_creeTheme;
    AtelierNoms m_atelier;
    int m_courante = 0;
    bool m_remplissage = false;
    std::string m_fichier;
    std::string m_texteEnregistre; // the list as the file holds it
    bool m_lecturePartielle = false;
    std::string m_nomTheme; // proposed file name stem when the chart has no file

    std::array<QLineEdit*, 3> m_date{};
    QLabel* m_libChemin = nullptr;
    QLabel* m_libVariante = nullptr;
    QRadioButton* m_chxPersonne = nullptr;
    QRadioButton* m_chxSociete = nullptr;
    QLabel* m_libNom = nullptr;
    QLineEdit* m_txtNom = nullptr;
    std::array<QLabel*, 6> m_libPrenom{};
    std::array<QLineEdit*, 6> m_txtPrenom{};
    QTableWidget* m_table = nullptr;
    QPushButton* m_cmdAjouter = nullptr;
    QPushButton* m_cmdRetirer = nullptr;
    QPushButton* m_cmdGauche = nullptr;
    QPushButton* m_cmdDroite = nullptr;
    QPushButton* m_cmdTheme = nullptr;
    QLabel* m_libEtat = nullptr;
    QTimer* m_reajuste = nullptr;
};

} // namespace num
