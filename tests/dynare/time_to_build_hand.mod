// The time-to-build economy with news derived by hand: investment started
// in t is paid in t and becomes capital in t+1, so its condition prices it
// at tomorrow's value of installed capital.
var U c n s k lam q z news y;
varexo e e_news;
parameters alpha beta delta chi eta rho sd_e sd_n;
alpha = 0.36; beta = 0.99; delta = 0.025; chi = 3; eta = 1; rho = 0.9; sd_e = 0.007; sd_n = 0.005;
model;
U = log(c) - chi*n^(1+eta)/(1+eta) + beta*U(1);
c + s = exp(z)*k(-1)^alpha*n^(1-alpha);
k = (1-delta)*k(-1) + s(-1);
lam = 1/c;
chi*n^eta = lam*(1-alpha)*exp(z)*k(-1)^alpha*n^(-alpha);
lam = beta*q(1);
q = beta*(lam(1)*alpha*exp(z(1))*k^(alpha-1)*n(1)^(1-alpha) + q(1)*(1-delta));
z = rho*z(-1) + e + news(-4);
news = e_news;
y = exp(z)*k(-1)^alpha*n^(1-alpha);
end;
shocks; var e; stderr sd_e; var e_news; stderr sd_n; end;
initval; c = 1.5; n = 0.53; s = 0.5; k = 20; lam = 0.68; q = 0.69; y = 2; U = -4; end;
steady(tolf=1e-12);
stoch_simul(order=1, irf=20, noprint, nograph);
