#pragma once

#include "files/Bibliotheque.h"

#include <QSortFilterProxyModel>

namespace num {

class ModeleBibliotheque;

// The library as the user sees it: the filter typed, the column chosen for the order, and the files that
// are no chart kept apart after the charts whatever the order.
class TriBibliotheque : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TriBibliotheque(ModeleBibliotheque& modele, QObject* parent = nullptr);

    void setFiltre(const QString& texte);
    const FiltreBibliotheque& filtre() const { return m_filtre; }
    const FicheBibliotheque& fiche(const QModelIndex& index) const;
    // The name column adds the given names the filter found and the list does not show.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int ligne, const QModelIndex& parent) const override;
    bool lessThan(const QModelIndex& gauche, const QModelIndex& droite) const override;

private:
    ModeleBibliotheque& m_modele;
    FiltreBibliotheque m_filtre;
};

} // namespace num
