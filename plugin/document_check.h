// The current document, as a command or a panel asks for it before it acts.
#pragma once
#include "platform/host_types.h"

// True when a document is open. With none ('DOC?') the user is asked to open one; another error of
// the query is shown to the user and gives false too.
bool RequireDocument();

// Inside a pushed application context: the current document's query result ('DOC?' included); an
// error other than 'DOC?' is shown to the user.
AIErr CheckCurrentDocument();
