/*
 * Entry point of the clipboard program, which delegates everything to runClipboardProgram.
 */
#include "BrenvoShare/ClipboardProgram/ClipboardProgram.h"

int main(int argc, char** argv)
{
    return BrenvoShare::runClipboardProgram(argc, argv);
}
