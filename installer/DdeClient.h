#pragma once
// The installer's side of a DDE conversation. The hidden DDE window of the
// installer is the client end: it initiates, posts executes and waits for
// each answer, and it answers a server's terminate. Servers are known by a
// handle; 0 is none.

#include "platform/win16/DdeLink.h"

using HDDESERVER = int;

// Makes the DDE window's state; false when it cannot (start-up then fails).
bool CreateDdeWindow();
// Ends every conversation; the installer does this on its way out.
void DestroyDdeWindow();

// Asks the server of service and topic; when nobody answers, starts the
// program named by the service and asks once more.
HDDESERVER DdeConnect(const char* service, const char* topic);
// Asks the server of service and topic to talk: its handle, or 0.
HDDESERVER DdeInitiate(const char* service, const char* topic);
// Sends a command and waits for its answer: 0x8000 for a positive answer,
// 0 for a negative one or none in time, 1 when the server ended the talk.
int DdeExecute(HDDESERVER server, const char* command);
// Takes only this conversation's messages until the server answers.
int DdeWaitAck(HDDESERVER server);
// What the DDE window does with one message from a server.
void DdeWndProc(HDDESERVER sender, const tansy::DdeFrame& message);

// How long a server may take to answer one command before the next one
// goes on as after a negative answer. Tests shorten it.
void SetDdeAnswerTimeout(int milliseconds);
// How long a server that was just started may take to register.
void SetDdeStartTimeout(int milliseconds);
