#pragma once
// A user interface for workbench tests: records messages and pointer changes
// and answers input boxes and questions from queues. duringEvents stands for what the user
// does while an operation lets window events run.
#include "app/workbench/WorkbenchUi.h"

#include <QStringList>
#include <functional>

class RecordingUi : public WorkbenchUi {
public:
    void showMessage(const QString& text) override { messages << text; }
    QString askText(const QString& prompt, const QString& title) override {
        prompts << prompt;
        titles << title;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    bool askYesNo(const QString& question) override {
        questions << question;
        return yesNo.isEmpty() ? false : yesNo.takeFirst();
    }
    void setBusy(bool busy) override { busy ? ++busyDepth : --busyDepth; }
    void letEventsRun() override {
        ++eventRuns;
        if (duringEvents)
            duringEvents(eventRuns);
    }
    void resetPointer() override { ++pointerResets; }

    QStringList messages;
    QStringList prompts;
    QStringList titles;
    QStringList answers;
    QStringList questions;
    QList<bool> yesNo; // answers to the questions, No once it runs out
    int busyDepth = 0;
    int eventRuns = 0;
    int pointerResets = 0;
    std::function<void(int eventRun)> duringEvents;
};
