/*
 * Entry point of the Purpose job program; all work is in runPurposeProgram.
 */
#include "BrenvoShare/PurposeProgram/PurposeProgram.h"

int main(int argc, char** argv)
{
    return BrenvoShare::runPurposeProgram(argc, argv);
}
