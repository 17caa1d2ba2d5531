#pragma once

#include <QLineEdit>

// The editor inside a TSpinEdit: a plain line edit, a class of its own only so that Qt finds the
// accessibility interface made for it (TSpinEditorAccessible) by its class name, before its own
// interface for line edits.
class TSpinEditor : public QLineEdit {
    Q_OBJECT

  public:
    using QLineEdit::QLineEdit;
};
