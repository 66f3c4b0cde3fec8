#pragma once

#include "demo/CompanyRandom.h"
#include "demo/ReferenceData.h"
#include "orders/model/RouteSections.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

namespace kalvor::companygen {

// The whole minutes of a time of day, or of a duration kept as one.
inline int minutesOf(const QTime &t)
{
    return t.msecsSinceStartOfDay() / 60000;
}

// One journey of a lorry from the company's yard to a destination country
// and back: the places it passes, its route sections with odometer readings
// and times, and its stays per country.
struct Journey
{
    struct Point
    {
        QString place;
        int country = 0; // index into ReferenceData::countries()
        QDate date;
        double odometer = 0;
    };
    struct CountryStay
    {
        int country = 0;
        QDateTime entry, exit;
    };

    QDateTime departure, ret;
    int destination = 0;
    QVector<Point> points;        // one per route section, the yard first and last
    QVector<SectionRow> sections; // the points as the order's sections
    QVector<CountryStay> stays;   // the countries in the order they are driven through
    QString relation;             // "Sesvete - Graz - München - Sesvete"
    double kilometres = 0;
    bool loadedBack = false;

    double startKm() const { return points.first().odometer; }
    double endKm() const { return points.last().odometer; }

    // A journey still under way: the points and sections up to the day
    // (the first always), and the kilometres they make.
    void keepUntil(const QDate &day);
};

// Plans journeys: where to, how long, how far, in how many sections.
class JourneyPlanner
{
public:
    JourneyPlanner(const ReferenceData &reference, const QString &yard);

    // A destination country, by how often the company drives there.
    int pickDestination(CompanyRandom &random) const;
    int home() const { return m_home; }
    // The journey to the country leaving on the day from the odometer
    // reading; with a trailer its loaded and empty kilometres are counted too.
    Journey plan(CompanyRandom &random, int destination, const QDate &day, double startKm, bool withTrailer) const;

private:
    const ReferenceData &m_reference;
    QString m_yard;
    int m_home = 0;
    QVector<int> m_weighted; // country indices repeated by weight
};

} // namespace kalvor::companygen
