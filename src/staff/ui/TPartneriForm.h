#pragma once

#include "staff/PartnerRepository.h"

#include <QDialog>

class QPushButton;
class QTabWidget;
class QTableView;

namespace kalvor {

class PartnerListModel;
class PartnerReceiptsTab;
class RecordListActions;
class TDataModule1;
class TPartnerForm;

// "Podaci o partnerima": the tab "Popis partnera" (the list, adding,
// changing, deleting with its safeguard, "Kopiraj tablicu") and the tab
// "Evidencija" with the partner selector, which shows the same list and
// moves together with it, and the partner's receipts. "Povratak" closes.
class TPartneriForm : public QDialog
{
    Q_OBJECT
public:
    explicit TPartneriForm(TDataModule1 &data, QWidget *parent = nullptr);

    // What the main window's "Partneri" does: prepareShowing(), then the
    // modal screen.
    int showScreen();
    // The work of every opening: the receipts' window of the last 30 days
    // and the list again.
    void prepareShowing();
    // Reads both lists again, keeping the current partner when still listed;
    // a database failure is shown.
    void refreshList();

    // IDPARTNER of the current partner, -1 for an empty list.
    int currentPartner() const;
    TPartnerForm *partnerDialog() const { return m_dialog; }
    PartnerReceiptsTab *receiptsTab() const { return m_receiptsTab; }

signals:
    // The current partner of both lists changed (-1: the list is empty).
    void currentPartnerChanged(int partnerId);

private:
    void followRow(QTableView *source, QTableView *other);
    void announceCurrent();

    TDataModule1 &m_data;
    PartnerRepository m_repository;
    TPartnerForm *m_dialog = nullptr;
    RecordListActions *m_actions = nullptr;
    PartnerListModel *m_model = nullptr;
    PartnerListModel *m_selectorModel = nullptr;
    bool m_syncing = false;
    int m_lastEmitted = -2;

    QTabWidget *m_tabs = nullptr;
    QTableView *m_list = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_change = nullptr;
    QPushButton *m_delete = nullptr;
    QTableView *m_selector = nullptr;
    QTabWidget *m_recordTabs = nullptr;
    PartnerReceiptsTab *m_receiptsTab = nullptr;
    QPushButton *m_back = nullptr;
};

} // namespace kalvor
