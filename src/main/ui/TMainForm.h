#pragma once

#include "core/OrderOpener.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QTimer;

namespace kalvor {

class TDataModule1;
class Settings;
class Prompter;
class TOptionForm;
class TObradaValuta;
class TDrzaveDnevnice;
class TVozilaForm;
class TDjelatniciForm;
class TNoviNalog;

// The home screen. Every showing of it (at start, and after the settings
// screen is closed either way) reopens the database with the current
// settings and brings its schema up to date before anything is listed.
class TMainForm : public QMainWindow, public OrderOpener
{
    Q_OBJECT
public:
    TMainForm(TDataModule1 &data, Settings &settings, QWidget *parent = nullptr);
    ~TMainForm() override;

    // The on-show step; returns whether the database could be opened.
    bool runShowStep();
    int showCount() const { return m_showCount; }

    // Status bar panels (first: product, third: clock, last: rights notice).
    QString statusPanelText(int index) const;
    void refreshTitle();
    // Writes the clock panel when its text changed; true when it wrote.
    bool updateClock();

    // "Nalog" → "Novi": the editor prepares a new order. Returns the
    // editor's result (Accepted when the order was saved).
    int newOrder();
    // Opens a stored order in the editor: 2 when it is an order of another
    // kind or cannot be loaded, else the editor's result (1 when saved).
    int openOrderResult(int orderId);
    bool OpenOrder(int orderId) override;
    // The editor, created with the first use and reused.
    TNoviNalog *orderEditor();
    // The lists beside the order list, reloaded after an order was saved.
    void RefreshSideLists();

    void openOptions();
    TOptionForm *optionForm() const;
    void openCurrencies();
    void openCountries();
    void openEmployees();
    void openVehicles();
    void openAbout();
    void openManual();
    static QString manualPath();
    bool detailsVisible() const { return m_detailsVisible; }
    void exitProgram();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void createMenus();
    void createStatusBar();
    void restorePositions();
    void fillCurrencyLists();
    void storePositions() const;

    TDataModule1 &m_data;
    Settings &m_settings;
    QLabel *m_title = nullptr;
    QList<QLabel *> m_panels;
    QTimer *m_clock = nullptr;
    QAction *m_detailsSwitch = nullptr;
    TOptionForm *m_options = nullptr;
    TObradaValuta *m_currencies = nullptr;
    TDrzaveDnevnice *m_countries = nullptr;
    TDjelatniciForm *m_employees = nullptr;
    TVozilaForm *m_vehicles = nullptr;
    TNoviNalog *m_editor = nullptr;
    int m_showCount = 0;
    bool m_inShowStep = false;
    bool m_detailsVisible = true;
};

} // namespace kalvor
