#pragma once

#include "files/Bibliotheque.h"

#include <QAbstractTableModel>
#include <string>
#include <unordered_map>
#include <vector>

namespace num {

// The files of the chart library, one row each, in the order they arrived; the view sorts and filters.
class ModeleBibliotheque : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Colonne {
        ColNom,
        ColGenre,
        ColNaissance,
        ColAge,
        ColCheminDeVie,
        ColExpression,
        ColIntime,
        ColAnneePerso,
        ColDossier,
        ColModifie,
        NbColonnes
    };
    // The value a column sorts by (numbers as numbers, names without accents).
    static constexpr int RoleTri = Qt::UserRole;

    // annee: the current year, whose Année Personnelle the list shows.
    explicit ModeleBibliotheque(int annee, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Adds the files not listed yet and replaces the ones that are.
    void integre(std::vector<FicheBibliotheque>&& fiches);
    void retire(const std::vector<std::string>& chemins);
    void retireDossier(const std::string& dossier);

    const FicheBibliotheque& fiche(int ligne) const { return m_fiches[static_cast<std::size_t>(ligne)]; }
    // -1 when the path is not listed.
    int ligneDe(const std::string& chemin) const;
    int nbIllisibles() const;

private:
    void retireLignes(std::vector<int> lignes);

    int m_annee;
    std::vector<FicheBibliotheque> m_fiches;
    std::unordered_map<std::string, int> m_lignes;
};

} // namespace num
