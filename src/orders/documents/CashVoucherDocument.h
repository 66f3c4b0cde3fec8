#pragma once

#include "orders/documents/OrderDocumentData.h"

#include <QRect>

namespace kalvor {

class DocumentPen;
class PrintDocument;

// Which cash entries the vouchers tab prints: the advances paid out (tall
// vouchers), every other entry (compact vouchers), or both, the advances
// first.
enum class VoucherSelection { Advances, Other, All };

// Draws one voucher from `top` on the current page and returns its bottom.
int DrawCashVoucher(DocumentPen &pen, const QRect &page, int top, const CashVoucherData &v);

// Draws the chosen vouchers on the open document (portrait), as many to a
// page as fit. Without any voucher the page stays empty.
void DrawCashVouchers(PrintDocument &doc, const QRect &page, const QVector<CashVoucherData> &vouchers,
                      VoucherSelection selection, bool colour);

} // namespace kalvor
