#pragma once

#include <QString>

namespace kalvor::test {

// The print queue that printing tests print into: the print service's PDF
// printer (started by scripts/printserver), whose jobs land as PDF files in
// its output folder, named by the job's title.

// The queue's name: KALVOR_PRINT_QUEUE, or what scripts/printserver wrote
// beside the test programs, or the name it gives by default.
QString printQueueName();
// Whether the print service lists the queue.
bool printQueueRuns();
// Where the PDF printer writes a job of this user: its setting "Out".
QString pdfPrinterFolder();
// The name the PDF printer gives a job's file: the title, blanks written as
// underscores (without the extension).
QString jobFileName(const QString &title);
// Removes the finished jobs titled `title` from the output folder.
void removeJobs(const QString &title);
// The PDF the printer made of the job titled `title`, once it is written
// whole; empty after `timeoutMs`.
QString waitForJob(const QString &title, int timeoutMs = 60000);
// What pdfinfo says of a PDF ("Pages:", "Page size:" …).
QString pdfInfo(const QString &path);
// The page count pdfinfo gives; -1 when it cannot read the file.
int pdfPageCount(const QString &path);

} // namespace kalvor::test
