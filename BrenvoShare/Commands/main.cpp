#include "BrenvoShare/Commands/ShareProgram.h"

int main(int argc, char** argv)
{
    return BrenvoShare::runShareProgram(argc, argv, BRENVO_SHARE_PANEL_PROGRAM);
}
