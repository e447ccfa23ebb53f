/*
 * Passes a zeroed result by address to KyrMessageDlg, then returns it.
 */
#include "app/kyr_message.h"

namespace quillon::app {

KyrMsgInfoOut ShowKyrMessage(HWND owner, const KyrMsgInfoIn& info) {
    KyrMsgInfoOut result{0, 0};
    ::KyrMessageDlg(&result, owner, info);
    return result;
}

}  // namespace quillon::app
