// The symbology-table rows the module offers: each family registers the rows of its panel types once
// at start-up (barcode/symbology_table.h). A type left unregistered keeps its pending row: the
// framework draws, tags and reads nothing for it.
#pragma once

void RegisterSymbologyRows();

// One registration per family (each in its family's folder).
void RegisterEanUpcRows();    // types 0-3
void RegisterBookRow();       // type 4
void RegisterMagazineRow();   // type 5
void RegisterNw7Row();        // type 6
void RegisterCode39Row();     // type 7
void RegisterCode128Rows();   // types 8-9
void RegisterCode11Row();     // type 10
void RegisterCode93Row();     // type 11
void RegisterItfRow();        // type 12
void RegisterTwoOfFiveRows();  // types 13-17
void RegisterPostRows();      // types 18-19
void RegisterDataBarRows();   // types 20-22
void RegisterQrRow();         // type 23
void RegisterMicroQrRow();    // type 24
void RegisterRmqrRow();       // type 25
void RegisterDataMatrixRow();  // type 26
void RegisterPdf417Row();     // type 27
