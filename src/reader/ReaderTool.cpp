// numvio-workbook-reader: the slim reader process, without the program's windows.
#include "reader/ReaderMain.h"

int main(int argc, char** argv) {
    RunWorkbookReader(argc, argv);
}
