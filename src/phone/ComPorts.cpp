/*
 * Orders serial port names and maps port numbers 1 to kAutoFindPorts onto devices. comPortOrder
 * sorts the listed names, comparing runs of digits by value, and removes duplicates. comPortDevice
 * gives port n from a TAMBERCLIPS_COM<n> environment variable when set, otherwise from the n-th
 * name in that order; portsToTry and comPortTable walk the numbers through it. comPortsByNumber
 * instead puts names literally called COM1, COM2 and so on at their own index.
 */
#include "phone/ComPorts.h"

#include <algorithm>

namespace tc {
namespace {

// Compares runs of digits by their value, so that ttyS2 comes before ttyS10.
bool comesBefore(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const qsizetype startA = i;
            const qsizetype startB = j;
            while (i < a.size() && a[i].isDigit())
                ++i;
            while (j < b.size() && b[j].isDigit())
                ++j;
            // Leading zeros aside, a longer run of digits is the larger number.
            QStringView runA = QStringView(a).mid(startA, i - startA);
            QStringView runB = QStringView(b).mid(startB, j - startB);
            // Leading zeros are removed but one digit is always kept, so "000" compares as "0" and
            // "ttyS007" equals "ttyS7" here.
            while (runA.size() > 1 && runA.front() == u'0')
                runA = runA.mid(1);
            while (runB.size() > 1 && runB.front() == u'0')
                runB = runB.mid(1);
            if (runA.size() != runB.size())
                return runA.size() < runB.size();
            if (const int order = runA.compare(runB); order != 0)
                return order < 0;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    // When the compared parts match, the name with less left over comes first, e.g. "ttyS" before
    // "ttyS1".
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    return a < b; // equal by value ("ttyS01", "ttyS1"): still one fixed order
}

} // namespace

QStringList comPortOrder(QStringList listed)
{
    std::sort(listed.begin(), listed.end(), comesBefore);
    // Only identical names are removed; "ttyS01" and "ttyS1" both stay.
    listed.removeDuplicates();
    return listed;
}

QStringList comPortsByNumber(const QStringList& listed)
{
    QStringList places;
    for (int n = 1; n <= kAutoFindPorts; ++n) {
        const QString name = QStringLiteral("COM%1").arg(n);
        // An empty entry keeps each number at its index, so places[0] always stands for COM1.
        places.append(listed.contains(name, Qt::CaseInsensitive) ? name : QString());
    }
    return places;
}

QString comPortDevice(int n, const QStringList& ordered, const QProcessEnvironment& environment)
{
    const QString named = environment.value(QStringLiteral("TAMBERCLIPS_COM%1").arg(n));
    if (!named.isEmpty())
        return named;
    return n >= 1 && n <= ordered.size() ? ordered[n - 1] : QString();
}

QStringList portsToTry(int modemPort, const QStringList& ordered, const QProcessEnvironment& environment)
{
    QStringList devices;
    // A modem port of 0 tries every number from 1 to kAutoFindPorts; any other value tries only
    // that number, e.g. 3 gives just port 3's device.
    const int first = modemPort == 0 ? 1 : modemPort;
    const int last = modemPort == 0 ? kAutoFindPorts : modemPort;
    for (int n = first; n <= last; ++n) {
        const QString device = comPortDevice(n, ordered, environment);
        // A device reached by two numbers, such as through an environment variable, is tried only
        // once.
        if (!device.isEmpty() && !devices.contains(device))
            devices.append(device);
    }
    return devices;
}

QStringList comPortTable(const QStringList& ordered, const QProcessEnvironment& environment)
{
    QStringList lines;
    for (int n = 1; n <= kAutoFindPorts; ++n)
        if (const QString device = comPortDevice(n, ordered, environment); !device.isEmpty())
            lines.append(QStringLiteral("Com %1\t%2").arg(n).arg(device));
    return lines;
}

} // namespace tc
