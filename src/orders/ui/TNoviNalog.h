#pragma once

#include "orders/editing/OrderEditing.h"

#include <QDialog>
#include <QVector>

class QLabel;
class QPushButton;
class QTabWidget;

namespace kalvor {

class OrderTabPage;
class Settings;
class TDataModule1;

// The travel order editor "Putni nalog": the title panel, the eleven tabs and
// the bottom bar around one OrderEditing. It is a shell: every rule is the
// editing object's, every tab a widget class of its own.
class TNoviNalog : public QDialog
{
    Q_OBJECT
public:
    TNoviNalog(TDataModule1 &data, const Settings &settings, QWidget *parent = nullptr);
    ~TNoviNalog() override;

    OrderEditing &editing() { return *m_editing; }

    // Prepares the editor for a new order, a stored order or a new order
    // based on a stored one; false when it cannot open (the reason shown).
    bool prepareNew();
    bool prepareExisting(int id);
    bool prepareCopy(int sourceId);
    // Prepares and shows the editor modally: Accepted when the order was
    // saved, Rejected when cancelled or when it could not open.
    int execNew();
    int execExisting(int id);
    int execCopy(int sourceId);

    QTabWidget *tabs() const { return m_tabs; }
    // The tab bar scrolls only on a screen narrower than its eleven captions
    // (`screenWidth` in pixels; 0 when unknown); decided when the editor is
    // made and again when it is shown on its screen.
    void fitTabsTo(int screenWidth);
    OrderTabPage *page(EditorTab tab) const;
    void showTab(EditorTab tab);

    // "Registriraj" / "Snimi promjene": true when saved (the editor closes).
    // A new order is then printed complete when `PrintNewNalog` is on.
    bool saveOrder();
    // "Obnovi": unsaved changes are thrown away only when the user agrees.
    void reloadOrder();
    // "Otkaži", Esc and closing the window: with unsaved changes only when
    // the user agrees to lose them.
    void reject() override;
    // "Novi nalog prema ovom": a second editor, 20 pixels right and down,
    // for a new order based on this one; shown modally and discarded.
    void newBasedOnThis();
    // The second editor while it is open (for tests), else nullptr.
    TNoviNalog *secondEditor() const { return m_second; }

signals:
    // An order was stored by this editor or by a second one it opened.
    void orderSaved(int id);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void buildTitlePanel(QWidget *panel);
    void buildBottomBar(QWidget *bar);
    void refreshFrame();
    void onTabChanged(int index);
    bool prepare(OrderEditing::Mode mode, int id = -1);
    int execPrepared(bool prepared);

    TDataModule1 &m_data;
    const Settings &m_settings;
    OrderEditing *m_editing = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_entryCaption = nullptr;
    QLabel *m_entryTime = nullptr;
    QPushButton *m_reload = nullptr;
    QTabWidget *m_tabs = nullptr;
    QVector<OrderTabPage *> m_pages;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_newBased = nullptr;
    QPushButton *m_save = nullptr;
    TNoviNalog *m_second = nullptr;
    bool m_positionRestored = false;
    bool m_keepsPosition = true;
};

} // namespace kalvor
