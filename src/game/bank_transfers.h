// The quick bank transfers of the menus, the option panel and the F10 key. Each saves the profile
// and redraws the credits with the info bar.
#pragma once

// Credits kept on the meter by "&Bank Excess Credits".
constexpr double kExcessCreditsKept = 20000;

// Fast cash: 500,000 credits from the bank (which may go negative), then the "Cash" sound.
void FastCash2Click();
// The option panel's borrow button: the "Cash" sound, then 500,000 credits from the bank.
void Borrow10000CreditsfromZelmoraBank1Click();
// "&Bank Excess Credits": the whole credits above 20,000 go to the bank when they are more than 1.
// Computed with numbers, so that any amount banks correctly.
void FastBankexcesscredits1Click();
