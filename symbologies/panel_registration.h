// The symbology panels the module offers: each family registers its controller classes with the
// controller factory once at start-up. A type left unregistered tells the user it is not available.
#pragma once

void RegisterBarcodePanels();

// One registration per family (each in its family's folder).
void RegisterEanUpcPanels();   // types 0-3
void RegisterBookPanel();      // type 4
void RegisterMagazinePanel();  // type 5
void RegisterCode39Panel();
void RegisterNw7Panel();
void RegisterCode93Panel();
void RegisterCode11Panel();
void RegisterCode128Panels();
void RegisterItfPanel();
void RegisterPostPanels();
void RegisterTwoOfFivePanels();
void RegisterQrPanel();         // type 23
void RegisterRmqrPanel();       // type 25
void RegisterDataBarPanels();   // types 20-22
void RegisterMicroQrPanel();    // type 24
void RegisterDataMatrixPanel();  // type 26
void RegisterPdf417Panel();    // type 27
