#pragma once
// Swap Pipe Nodes: a pipe entered in the wrong direction is reversed. The
// command exchanges the two node IDs of the current Pipes row with their
// outlet levels and horizontal offsets, and brings everything that depends
// on the pipe's direction up to date.
//
// What turns with the pipe:
//  - the IDs and the outlet levels change ends; the inlet level stays at the
//    down end (rewritten in the number format when it is not 0);
//  - each Hz Offset moves to the other end with its sign turned, since the
//    side of the pipe is measured looking from its down end to its up end;
//  - the junction pipes on it get junction IDs measured from the new down
//    end (J(A,d,B) becomes J(B, length - d, A)), and the junction pipes on
//    those, to any depth, the new ID of the pipe they join in their own;
//  - the pipe's length, gradient and Pipe Components row (its Down~Up and
//    make-up), the junction pipes' levels and the make-up of both end nodes
//    (the pipe leaves the other node now) are recalculated;
//  - the network is marked modified and the plan redrawn.
// A junction pipe, another sheet or an empty Pipes sheet: nothing changes.
namespace fluvanta {

class MainWindowState;

void SwapPipeNodes(MainWindowState& window);

}  // namespace fluvanta
