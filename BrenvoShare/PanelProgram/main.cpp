/*
 * Entry point of the share panel program; all work is in runPanelProgram.
 */
#include "BrenvoShare/PanelProgram/PanelProgram.h"

int main(int argc, char** argv)
{
    return BrenvoShare::runPanelProgram(argc, argv);
}
