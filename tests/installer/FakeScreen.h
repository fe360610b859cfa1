/*
 * Stands in for the installer's screen, registering itself on construction and withdrawing on
 * destruction, so no window or user is needed. Tests fill the answer queues and quit settings
 * before running the engine, and read the recorded vectors afterwards. Calls other than
 * ShowMessage and successful pumps also go into m_events, which keeps their order across the
 * different kinds.
 */
#pragma once
// A screen for the copy engine that answers from a script of its own and
// records what the engine asked of it.

#include "installer/InstallScreen.h"
#include "installer/InstallerState.h"

#include <deque>
#include <string>
#include <vector>

class CFakeScreen : public CInstallScreen {
public:
    struct DiskAnswer {
        int button;  // 2 OK, 1 Cancel
        std::string directory;
    };

    CFakeScreen() { SetInstallScreen(this); }
    ~CFakeScreen() override { SetInstallScreen(nullptr); }

    void AdvanceProgress(int kilobytes) override
    {
        m_progress += kilobytes;
        m_events.push_back("progress " + std::to_string(kilobytes));
        // Counts down to the chunk that raises the request: with 2, the first call leaves 1 and
        // the second reaches 0. A starting value of 0 turns this off.
        if (m_quitAfterProgress > 0 && --m_quitAfterProgress == 0) {
            m_quitPending = true;
        }
    }

    void SetStatusText(const char* text) override
    {
        m_statuses.emplace_back(text);
        m_events.push_back(std::string("status ") + text);
    }

    int PromptForDisk(const char* label, char* directory, std::size_t size) override
    {
        // Recorded before the answer can overwrite the buffer, so this is the directory the engine
        // proposed.
        m_prompts.push_back({label, directory});
        m_events.push_back(std::string("prompt ") + label + " " + directory);
        // An unscripted prompt counts as Cancel.
        if (m_diskAnswers.empty()) {
            return 1;
        }
        const DiskAnswer answer = m_diskAnswers.front();
        m_diskAnswers.pop_front();
        // Cancel leaves the engine's directory as it was.
        if (answer.button == 2) {
            CopyText(directory, size, answer.directory.c_str());
        }
        return answer.button;
    }

    int ShowCopyErrorDialog(const char* message) override
    {
        m_errors.emplace_back(message);
        m_events.push_back(std::string("error ") + message);
        if (m_errorAnswers.empty()) {
            return 0;
        }
        const int answer = m_errorAnswers.front();
        m_errorAnswers.pop_front();
        return answer;
    }

    bool PumpMessages() override
    {
        ++m_pumps;
        // Pumps count from 1, so an m_quitAtPump of 0 matches none. That setting refuses a single
        // pump, whereas m_quitPending is not reset and refuses each one after it.
        if (m_quitAtPump == m_pumps || m_quitPending) {
            m_events.push_back("quit");
            return false;
        }
        return true;
    }

    void ShowMessage(const char* text, const char* caption) override
    {
        m_messages.push_back(std::string(caption) + ": " + text);
    }

    struct Prompt {
        std::string label;
        std::string directory;
    };

    int m_progress = 0;
    int m_pumps = 0;
    int m_quitAtPump = 0;         // the pump that reports the quit request
    int m_quitAfterProgress = 0;  // or: a quit request during the nth chunk
    bool m_quitPending = false;
    std::deque<DiskAnswer> m_diskAnswers;
    std::deque<int> m_errorAnswers;
    std::vector<std::string> m_statuses;
    std::vector<Prompt> m_prompts;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_messages;
    std::vector<std::string> m_events;
};
