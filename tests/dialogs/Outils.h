#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace numtest {

template <typename T = QWidget> T* enfant(const QWidget* w, const char* nom) {
    T* e = w->findChild<T*>(QString::fromLatin1(nom));
    EXPECT_NE(e, nullptr) << nom;
    return e;
}

inline std::string texteDe(const QWidget* w, const char* nom) {
    if (auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(nom))) return b->text().toStdString();
    if (auto* l = w->findChild<QLineEdit*>(QString::fromLatin1(nom))) return l->text().toStdString();
    ADD_FAILURE() << nom;
    return {};
}

// Types into a line edit the way a user does: the change handlers run for each character.
inline void tape(QWidget* w, const char* nom, const QString& texte) {
    auto* e = enfant<QLineEdit>(w, nom);
    e->clear();
    for (QChar c : texte)
        e->insert(QString(c));
}

inline void efface(QWidget* w, const char* nom) {
    enfant<QLineEdit>(w, nom)->clear();
}

} // namespace numtest
