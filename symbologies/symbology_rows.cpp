/*
 * Registers the symbology-table rows of all seventeen families declared in the header, one call
 * each; Micro QR (24) comes before rMQR (25).
 */
#include "symbologies/symbology_rows.h"

void RegisterSymbologyRows() {
  RegisterEanUpcRows();
  RegisterBookRow();
  RegisterMagazineRow();
  RegisterNw7Row();
  RegisterCode39Row();
  RegisterCode128Rows();
  RegisterCode11Row();
  RegisterCode93Row();
  RegisterItfRow();
  RegisterTwoOfFiveRows();
  RegisterPostRows();
  RegisterDataBarRows();
  RegisterQrRow();
  RegisterMicroQrRow();
  RegisterRmqrRow();
  RegisterDataMatrixRow();
  RegisterPdf417Row();
}
